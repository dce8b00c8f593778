// The page's reference pictures: one per window and state, written by a run with
// MOKOPON_WRITE_REFERENCES=<folder> and looked at by a person before they are committed;
// compared otherwise, with room for font rendering, leaving a difference picture on failure.
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { PNG } from 'pngjs';

export class References {
  // `tolerances`: the design's, of which how far a pixel's channel may move and what share of a
  // window's pixels may differ.
  constructor(folder, output, tolerances) {
    this.folder = folder;
    this.output = output;
    this.tolerances = tolerances;
    this.writeTo = process.env.MOKOPON_WRITE_REFERENCES || null;
    this.failures = [];
  }

  // The element the selector finds first, as the page shows it now.
  async match(page, selector, name) {
    // Every pixel the element touches, where it falls between two.
    const clip = await page.evaluate((selector) => {
      const { left, top, right, bottom } = document.querySelector(selector).getBoundingClientRect();
      const [x, y] = [Math.floor(left), Math.floor(top)];
      return { x, y, width: Math.ceil(right) - x, height: Math.ceil(bottom) - y };
    }, selector);
    const seen = await page.screenshot({ clip });
    if (this.writeTo) {
      mkdirSync(this.writeTo, { recursive: true });
      writeFileSync(path.join(this.writeTo, `${name}.png`), PNG.sync.write(seen));
      return;
    }
    const file = path.join(this.folder, `${name}.png`);
    if (!existsSync(file)) {
      this.failures.push(`${name}: no reference picture ${file}; write one with ` +
                         `MOKOPON_WRITE_REFERENCES and look at it`);
      return;
    }
    const wanted = PNG.sync.read(readFileSync(file));
    if (seen.width !== wanted.width || seen.height !== wanted.height) {
      this.failures.push(`${name}: the window showed ${seen.width} × ${seen.height}, its ` +
                         `reference is ${wanted.width} × ${wanted.height}`);
      this.save(name, seen, 'seen');
      return;
    }
    const difference = new PNG({ width: seen.width, height: seen.height });
    let differing = 0;
    for (let i = 0; i < seen.data.length; i += 4) {
      const far = [0, 1, 2].some((c) => Math.abs(seen.data[i + c] - wanted.data[i + c]) >
                                        this.tolerances.referenceChannel);
      if (far) ++differing;
      // The reference greyed out, with the differing pixels in red.
      const grey = (wanted.data[i] + wanted.data[i + 1] + wanted.data[i + 2]) / 6 + 128;
      difference.data.set(far ? [255, 0, 0, 255] : [grey, grey, grey, 255], i);
    }
    const share = differing / (seen.width * seen.height);
    if (share > this.tolerances.referenceShare) {
      const saved = this.save(name, difference, 'difference');
      this.save(name, seen, 'seen');
      this.failures.push(`${name}: ${(share * 100).toFixed(2)} % of the window differed from ` +
                         `its reference picture (the difference in red: ${saved})`);
    }
  }

  save(name, png, what) {
    mkdirSync(this.output, { recursive: true });
    const file = path.join(this.output, `${name}-${what}.png`);
    writeFileSync(file, PNG.sync.write(png));
    return file;
  }
}
