// What every browser test shares: the site served from a folder on
// 127.0.0.1 by a small static server (plain, or as common static hosts
// serve: gzip, byte ranges, validators), Debian's chromium started headless
// through puppeteer-core with a new empty profile, and the page's frames
// read and driven as a person would: clicks at a window's place on the
// canvas, keys on the keyboard, the captions and boxes the page shows.
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const zlib = require('zlib');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.txt': 'text/plain', '.wav': 'audio/wav', '.ttf': 'font/ttf',
  '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json',
};

// What a host compresses: everything but the sounds.
const UNCOMPRESSED = new Set(['.wav']);

// The answer of a host that does what common static hosts do: a validator
// (ETag) and 304 for a file unchanged; byte ranges (206), sent as they are,
// several in the parts of a multipart/byteranges body; otherwise the file
// gzipped (level 6, as hosts do) when the browser takes gzip.
function answerAsHost(req, res, file, type, gzipped) {
  const bytes = fs.readFileSync(file);
  const tag = '"' + crypto.createHash('sha1').update(bytes).digest('hex').slice(0, 16) + '"';
  const headers = {'Content-Type': type, 'ETag': tag, 'Accept-Ranges': 'bytes', 'Vary': 'Accept-Encoding'};
  if (req.headers['if-none-match'] === tag) {
    res.writeHead(304, headers);
    res.end();
    return;
  }
  const ranges = /^bytes=\d+-\d*(,\s*\d+-\d*)*$/.test(req.headers.range || '') ?
    req.headers.range.slice(6).split(',').map(function (r) {
      const [from, to] = r.trim().split('-');
      return [+from, to ? Math.min(+to, bytes.length - 1) : bytes.length - 1];
    }) : [];
  if (ranges.length) {
    if (ranges.some(function (r) { return r[0] > r[1]; })) {
      res.writeHead(416, {'Content-Range': 'bytes */' + bytes.length});
      res.end();
      return;
    }
    if (ranges.length === 1) {
      const [start, end] = ranges[0];
      headers['Content-Range'] = 'bytes ' + start + '-' + end + '/' + bytes.length;
      headers['Content-Length'] = end + 1 - start;
      res.writeHead(206, headers);
      res.end(bytes.subarray(start, end + 1));
      return;
    }
    const boundary = crypto.randomBytes(8).toString('hex');
    const parts = [];
    for (const [start, end] of ranges) {
      parts.push(Buffer.from('\r\n--' + boundary + '\r\nContent-Type: ' + type + '\r\nContent-Range: bytes ' +
                             start + '-' + end + '/' + bytes.length + '\r\n\r\n'));
      parts.push(bytes.subarray(start, end + 1));
    }
    parts.push(Buffer.from('\r\n--' + boundary + '--\r\n'));
    const body = Buffer.concat(parts);
    headers['Content-Type'] = 'multipart/byteranges; boundary=' + boundary;
    headers['Content-Length'] = body.length;
    res.writeHead(206, headers);
    res.end(body);
    return;
  }
  let body = bytes;
  if (/\bgzip\b/.test(req.headers['accept-encoding'] || '') && !UNCOMPRESSED.has(path.extname(file))) {
    if (!gzipped.has(tag)) gzipped.set(tag, zlib.gzipSync(bytes, {level: 6}));
    body = gzipped.get(tag);
    headers['Content-Encoding'] = 'gzip';
  }
  headers['Content-Length'] = body.length;
  res.writeHead(200, headers);
  res.end(body);
}

// Serves `root` on 127.0.0.1 at a free port; resolves to {url, close,
// requests}. `asHost`: as common static hosts serve (answerAsHost), else
// plainly: the whole file, uncompressed, every time.
function serve(root, asHost) {
  const requests = [];
  const gzipped = new Map();
  const server = http.createServer(function (req, res) {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    requests.push(name);
    const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(root) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      res.end();
      return;
    }
    const type = TYPES[path.extname(file)] || 'application/octet-stream';
    if (asHost) {
      answerAsHost(req, res, file, type, gzipped);
      return;
    }
    res.writeHead(200, {'Content-Type': type});
    fs.createReadStream(file).pipe(res);
  });
  return new Promise(function (resolve) {
    server.listen(0, '127.0.0.1', function () {
      resolve({url: 'http://127.0.0.1:' + server.address().port + '/', requests: requests,
               close: function () {
                 server.closeAllConnections();
                 return new Promise(function (r) { server.close(r); });
               }});
    });
  });
}

// Chromium as this machine can run it: headless, no GPU, none of its own
// network traffic (the machine has no network beyond the page's server), a
// fresh profile; without its sandbox only when run as root, which it refuses.
async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vantorel-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--user-data-dir=' + profile, '--autoplay-policy=no-user-gesture-required',
                // A container's small /dev/shm would make the renderer crash.
                '--disable-dev-shm-usage'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args: args,
    defaultViewport: {width: 1024, height: 900, deviceScaleFactor: 1},
  });
  const close = browser.close.bind(browser);
  browser.close = async function () {
    await close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}

// A page of the site with the program running on the bundled sample, in a
// view of the harness's size or of `view` ({width, height, deviceScaleFactor}).
async function openSite(browser, url, view) {
  const page = await browser.newPage();
  if (view) await page.setViewport(view);
  page.on('pageerror', function (e) { console.error('page error:', e.message); });
  await page.goto(url);
  await waitForFrames(page, 1);
  return page;
}

// The frames on the page: the program's top-level windows, their captions,
// and where their client areas are.
function frames(page) {
  return page.evaluate(function () {
    return Array.from(document.querySelectorAll('.vantorel-frame')).filter(function (f) {
      return !f.hidden;
    }).map(function (f) {
      const r = f.querySelector('canvas').getBoundingClientRect();
      return {window: +f.dataset.window, box: f.classList.contains('vantorel-box'),
              title: f.querySelector('.vantorel-title').textContent,
              disabled: f.classList.contains('vantorel-disabled'),
              x: r.left, y: r.top, width: r.width, height: r.height};
    });
  });
}

async function waitForFrames(page, count) {
  await page.waitForFunction(function (n) {
    return document.querySelectorAll('.vantorel-frame:not([hidden])').length === n;
  }, {timeout: 20000}, count);
}

// A left click at (x, y) of a frame's client area.
async function clickIn(page, frame, x, y, clickCount) {
  await page.mouse.click(frame.x + x + 0.5, frame.y + y + 0.5, {clickCount: clickCount || 1});
}

// Waits until the program waits for input again with nothing left to do
// (the page's queue empty and the program asleep on it).
async function settle(page) {
  await page.evaluate(function () {
    return new Promise(function (resolve) {
      requestAnimationFrame(function () { setTimeout(resolve, 0); });
    });
  });
  await page.waitForFunction(function () {
    const run = window.vantorelPage.current();
    return run && run.module && (run.ended || run.module.vantorelFrames.idle());
  }, {timeout: 10000, polling: 10});
}

// The client area of a frame as RGB rows, read from its canvas.
function canvasPixels(page, windowId) {
  return page.evaluate(function (id) {
    const frame = document.querySelector('.vantorel-frame[data-window="' + id + '"]');
    const canvas = frame.querySelector('canvas');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const rgb = new Array(canvas.width * canvas.height);
    for (let i = 0; i < rgb.length; i++)
      rgb[i] = (data[4 * i] << 16) | (data[4 * i + 1] << 8) | data[4 * i + 2];
    return {width: canvas.width, height: canvas.height, rgb: rgb};
  }, windowId);
}

// What has the page's focus: the quiz's part of the page ('quiz'), or the
// id, or else the text, of the element that has it.
function focused(page) {
  return page.evaluate(function () {
    const e = document.activeElement;
    if (!e || e === document.body) return '';
    if (e.parentElement && e.parentElement.id === 'desks') return 'quiz';
    return e.id || e.textContent.trim();
  });
}

// Tab (or Shift+Tab with `backwards`) until the quiz has the focus again.
async function tabBack(page, backwards) {
  for (let i = 0; i < 20 && (await focused(page)) !== 'quiz'; i++) {
    if (backwards) await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    if (backwards) await page.keyboard.up('Shift');
  }
  if ((await focused(page)) !== 'quiz') throw new Error('Tab does not bring the focus back to the quiz');
}

// Runs each test of a suite in turn with the browser and the arguments
// given, says which passed and which failed (with its stack), then ends
// the process: 0 when all passed.
async function runSuite(label, tests, browser, server, args) {
  let failed = 0;
  try {
    for (const t of tests) {
      try {
        await t.body(browser, ...args);
        console.log('passed   ' + t.name);
      } catch (e) {
        failed++;
        console.log('FAILED   ' + t.name + '\n    ' + (e.stack || e));
      }
    }
  } finally {
    await browser.close();
    await server.close();
  }
  console.log(tests.length - failed + ' of ' + tests.length + ' ' + label + ' tests passed');
  process.exit(failed ? 1 : 0);
}

module.exports = {serve, focused, tabBack, launch, openSite, frames, waitForFrames, clickIn, settle, canvasPixels,
                  runSuite};
