// On a scaled display each bitmap pixel must become a block of whole screen pixels of one
// colour: no smoothing, no stretch, nothing lost.
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { PNG } from 'pngjs';
import { drawRect, shownPicturesIn } from './look.mjs';

export async function checkScaledPictures(checker, form, scale) {
  const { index, window: designed } = checker.windowOf(form);
  const page = checker.page;
  const client = await checker.rectOf(`#window-${index} .client`);
  const shown = await page.evaluate(shownPicturesIn, index);
  const png = await page.screenshot();
  const failures = [];
  const wrongPlaces = [];
  for (const { order } of shown) {
    const control = designed.controls[order];
    const bitmap = checker.bitmap(control.text);
    const width = Math.min(control.width, bitmap.width);
    const height = Math.min(control.height, bitmap.height);
    const left = client.x + control.left;
    const top = client.y + control.top;
    // Whole screen pixels only: the window's place may fall between two of them at 150 %.
    const deviceLeft = Math.ceil(left * scale);
    const deviceTop = Math.ceil(top * scale);
    let wrong = 0;
    let checked = 0;
    let first = null;
    const deviceRight = Math.floor((left + width) * scale);
    const deviceBottom = Math.floor((top + height) * scale);
    for (let y = deviceTop; y < deviceBottom; ++y) {
      for (let x = deviceLeft; x < deviceRight; ++x) {
        // The bitmap pixel under this screen pixel's centre; a centre on the border between two
        // bitmap pixels could be either, and is not checked.
        const bx = ((x + 0.5) / scale) - left;
        const by = ((y + 0.5) / scale) - top;
        const edge = 0.5 / scale / 2;
        if (Math.abs(bx - Math.round(bx)) < edge || Math.abs(by - Math.round(by)) < edge) continue;
        const expected = bitmap.at(Math.floor(bx), Math.floor(by));
        const i = (y * png.width + x) * 4;
        const seen = [png.data[i], png.data[i + 1], png.data[i + 2]];
        ++checked;
        if (seen.some((v, c) => v !== expected[c])) {
          ++wrong;
          first ??= `screen pixel ${x - deviceLeft},${y - deviceTop} showed (${seen}) for the ` +
                    `bitmap's (${expected}) at ${Math.floor(bx)},${Math.floor(by)}`;
        }
      }
    }
    if (wrong > 0 || checked === 0) {
      failures.push(`${form} at ${scale * 100} %, ${control.name}: the picture ${control.text} ` +
                    `was not its bitmap scaled exactly by ${scale}: ${wrong} of ${checked} ` +
                    `screen pixels differed (first: ${first})`);
      wrongPlaces.push({ left: deviceLeft, top: deviceTop, right: deviceRight,
                         bottom: deviceBottom });
    }
  }
  if (shown.length === 0) failures.push(`${form} at ${scale * 100} %: no picture showed`);
  if (wrongPlaces.length) {
    for (const r of wrongPlaces) drawRect(png, r, 0, 0);
    mkdirSync(checker.output, { recursive: true });
    const file = path.join(checker.output, `${form}-at-${scale * 100}.png`);
    writeFileSync(file, PNG.sync.write(png));
    failures.push(`  (screenshot with the designed places in red: ${file})`);
  }
  return failures;
}
