// Client areas as 24-bit .bmp files, laid out as the other drivers write
// them (tests/scenario_reader/screenshot.cpp): rows from the top, each padded
// to four bytes, pixels as blue, green, red.
'use strict';

function encode(width, height, rgb) {
  const stride = Math.ceil(width * 3 / 4) * 4;
  const image = stride * height;
  const b = Buffer.alloc(54 + image);
  b.write('BM', 0, 'ascii');
  b.writeUInt32LE(54 + image, 2);
  b.writeUInt32LE(54, 10);      // where the pixels begin
  b.writeUInt32LE(40, 14);      // BITMAPINFOHEADER
  b.writeInt32LE(width, 18);
  b.writeInt32LE(-height, 22);  // negative: rows from the top
  b.writeUInt16LE(1, 26);       // planes
  b.writeUInt16LE(24, 28);      // bits a pixel
  b.writeUInt32LE(image, 34);
  for (let y = 0; y < height; y++)
    for (let x = 0; x < width; x++) {
      const p = rgb[y * width + x], at = 54 + y * stride + 3 * x;
      b[at] = p & 0xFF;
      b[at + 1] = (p >> 8) & 0xFF;
      b[at + 2] = (p >> 16) & 0xFF;
    }
  return b;
}

module.exports = {encode};
