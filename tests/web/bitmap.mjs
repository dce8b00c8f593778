// Reads the game's pictures as the designer made them: Windows bitmaps with a 256-colour
// palette (or 24-bit), into rows of red, green and blue.
import { readFileSync } from 'node:fs';

export function readBitmap(file) {
  const bytes = readFileSync(file);
  if (bytes.toString('latin1', 0, 2) !== 'BM') throw new Error(`${file} is not a bitmap`);
  const pixelsAt = bytes.readUInt32LE(10);
  const headerSize = bytes.readUInt32LE(14);
  const width = bytes.readInt32LE(18);
  const storedHeight = bytes.readInt32LE(22);
  const bitsPerPixel = bytes.readUInt16LE(28);
  if (bitsPerPixel !== 8 && bitsPerPixel !== 24) {
    throw new Error(`${file}: ${bitsPerPixel} bits a pixel is not a picture the game uses`);
  }
  const height = Math.abs(storedHeight);
  const bottomUp = storedHeight > 0;
  const stride = Math.ceil((width * bitsPerPixel) / 32) * 4;
  const paletteAt = 14 + headerSize;
  const rgb = new Uint8Array(width * height * 3);
  for (let y = 0; y < height; ++y) {
    const row = pixelsAt + (bottomUp ? height - 1 - y : y) * stride;
    for (let x = 0; x < width; ++x) {
      let blue, green, red;
      if (bitsPerPixel === 8) {
        const entry = paletteAt + bytes[row + x] * 4;
        [blue, green, red] = [bytes[entry], bytes[entry + 1], bytes[entry + 2]];
      } else {
        [blue, green, red] = [bytes[row + x * 3], bytes[row + x * 3 + 1], bytes[row + x * 3 + 2]];
      }
      rgb.set([red, green, blue], (y * width + x) * 3);
    }
  }
  const at = (x, y) => [...rgb.subarray((y * width + x) * 3, (y * width + x) * 3 + 3)];
  return { width, height, at };
}
