// The browser build's benchmark (scripts/bench.sh runs it; nothing here
// passes or fails): the program's first frame after navigation, from a page
// served on 127.0.0.1 to a fresh profile each time (median of RUNS); the
// site's download, each file gzipped at level 9 as a static host would serve
// it; and the main thread's busy time while the quiz waits for the learner
// (idle CPU, as a share of one core over IDLE_S seconds); and the memory of
// a question file of BIG_FILE_GB gigabytes chosen with the page's picker: the
// proportional set size of all the browser's processes at rest, at its
// highest while the page takes the file and starts the run, and once the run
// waits for the learner. Then a first visit on a slow network (SLOW: 1.6
// Mbit/s, 150 ms, emulated by the browser) from a server as common static
// hosts are (gzip, byte ranges) and from a plain one: the seconds and bytes
// until the first question is readable (NEXT pressed as soon as the window
// is there), until the site is kept for offline use, and the next visit's.
//
// Usage: node bench.js SITE [RUNS]; with RUNS 0, only the slow visits.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const h = require('./harness');

const IDLE_S = 10;
const SLOW = {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8};
const NEXT = {x: 672, y: 260};  // the NEXT button in the main window's client area
const BIG_FILE_GB = 1.5;

function median(values) {
  const sorted = values.slice().sort(function (a, b) { return a - b; });
  return sorted[Math.floor(sorted.length / 2)];
}

function gzipped(file) {
  return zlib.gzipSync(fs.readFileSync(file), {level: 9}).length;
}

async function firstFrame(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(function () {
    const run = window.vantorelPage && window.vantorelPage.current();
    return run && run.module && run.module.vantorelFirstFrame !== undefined;
  }, {timeout: 20000, polling: 5});
  const ms = await page.evaluate(function () {
    return window.vantorelPage.current().module.vantorelFirstFrame;
  });
  await context.close();
  return ms;
}

async function idleShare(browser, url) {
  const page = await browser.newPage();
  await page.goto(url);
  await h.waitForFrames(page, 1);
  await h.settle(page);
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const busy = async function () {
    const m = (await cdp.send('Performance.getMetrics')).metrics;
    return m.find(function (x) { return x.name === 'TaskDuration'; }).value;
  };
  const before = await busy();
  await new Promise(function (r) { setTimeout(r, IDLE_S * 1000); });
  const after = await busy();
  await page.close();
  return (after - before) / IDLE_S;
}

// The proportional set size, in MB, of a process and all its descendants.
function treeMegabytes(root) {
  const children = {};
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = fs.readFileSync('/proc/' + name + '/stat', 'utf8');
      const parent = +stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1];
      (children[parent] = children[parent] || []).push(+name);
    } catch (e) {}  // a process that has just ended
  }
  let kb = 0;
  const pending = [root];
  while (pending.length) {
    const pid = pending.pop();
    try {
      kb += +/^Pss:\s+(\d+)/m.exec(fs.readFileSync('/proc/' + pid + '/smaps_rollup', 'utf8'))[1];
    } catch (e) {}
    pending.push.apply(pending, children[pid] || []);
  }
  return kb / 1024;
}

// A question file of `gigabytes`: the bundled sample, then comment lines.
function writeBigFile(file, sample, gigabytes) {
  const line = Buffer.from('; ' + 'x'.repeat(1021) + '\n');
  const chunk = Buffer.concat(new Array(1024).fill(line));
  const fd = fs.openSync(file, 'w');
  fs.writeSync(fd, sample);
  for (let n = sample.length; n < gigabytes * (1 << 30); n += chunk.length) fs.writeSync(fd, chunk);
  fs.closeSync(fd);
}

async function bigFileMemory(browser, url, site) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vantorel-big-'));
  const file = path.join(dir, 'big.txt');
  try {
    writeBigFile(file, fs.readFileSync(path.join(site, 'sample', 'programdata.txt')), BIG_FILE_GB);
    const page = await h.openSite(browser, url);
    await h.settle(page);
    await new Promise(function (r) { setTimeout(r, 1000); });
    const pid = browser.process().pid;
    const rest = treeMegabytes(pid);
    let highest = rest;
    const sampler = setInterval(function () { highest = Math.max(highest, treeMegabytes(pid)); }, 50);
    await (await page.$('#question-file')).uploadFile(file);
    await page.waitForFunction(function () {
      return window.vantorelPage.runs === 2 || document.getElementById('file-problem').textContent;
    }, {timeout: 120000});
    const said = await page.$eval('#file-problem', function (e) { return e.textContent; });
    await h.settle(page);
    await new Promise(function (r) { setTimeout(r, 1000); });
    clearInterval(sampler);
    const running = treeMegabytes(pid);
    highest = Math.max(highest, running);
    const caption = (await h.frames(page)).map(function (f) { return f.title; }).join(', ');
    await page.close();
    return {rest: rest, highest: highest, running: running, said: said, caption: caption};
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

// The bytes a page has taken from the network so far, as the browser counts
// them (headers and compressed bodies); none of those a service worker
// answered from its cache.
async function countBytes(page) {
  const cdp = await page.createCDPSession();
  const got = new Map();
  cdp.on('Network.dataReceived', function (e) {
    got.set(e.requestId, (got.get(e.requestId) || 0) + e.encodedDataLength);
  });
  cdp.on('Network.loadingFinished', function (e) {
    got.set(e.requestId, Math.max(got.get(e.requestId) || 0, e.encodedDataLength));
  });
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', SLOW);
  return function () {
    let n = 0;
    for (const v of got.values()) n += v;
    return n;
  };
}

// Seconds from the navigation and bytes, until the first question is shown
// and the program waits for the learner.
async function firstQuestion(page, bytes, url) {
  await page.goto(url, {waitUntil: 'domcontentloaded'});
  await h.waitForFrames(page, 1).catch(function () {});
  await page.waitForFunction(function () {
    return document.querySelectorAll('.vantorel-frame:not([hidden])').length === 1;
  }, {timeout: 120000, polling: 20});
  await h.settle(page);
  const main = (await h.frames(page))[0];
  const scale = main.width / 724;
  await page.mouse.click(main.x + NEXT.x * scale, main.y + NEXT.y * scale);
  await page.waitForFunction(function () {
    const t = document.querySelector('.vantorel-frame:not([hidden]) .vantorel-title');
    const run = window.vantorelPage.current();
    return t && /1\//.test(t.textContent) && run.module.vantorelFrames.idle();
  }, {timeout: 120000, polling: 20});
  return {s: await page.evaluate(function () { return performance.now() / 1000; }), bytes: bytes()};
}

async function slowVisits(browser, url) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    const bytes = await countBytes(page);
    const first = await firstQuestion(page, bytes, url);
    // Kept for offline use: the page says so once its service worker is ready.
    const kept = await page.waitForFunction(function () { return window.vantorelPage.offlineReady; },
                                            {timeout: 60000, polling: 100})
      .then(function () { return page.evaluate(function () { return performance.now() / 1000; }); },
            function () { return NaN; });
    const keptBytes = bytes();
    await page.close();
    const again = await context.newPage();
    const againBytes = await countBytes(again);
    const next = await firstQuestion(again, againBytes, url);
    await again.close();
    return {first: first, kept: {s: kept, bytes: keptBytes}, next: next};
  } finally {
    await context.close();
  }
}

async function main() {
  const site = path.resolve(process.argv[2] || '');
  const runs = +(process.argv[3] || 9);
  const files = {
    'vantorel.wasm': ['vantorel.wasm'], 'vantorel.js': ['vantorel.js'],
    'page (html, js, css, icon)': ['index.html', 'page.js', 'page.css', 'vantorel.svg'],
    "screen readers' mirror": ['mirror.js', 'picturedescriptions.js'],
    'sample and sounds': ['sample/programdata.txt', 'sample/seikai.wav', 'sample/miss.wav'],
    'font (ipag.ttf)': ['fonts/ipag.ttf'],
  };
  let total = 0;
  for (const name of Object.keys(files)) {
    const bytes = files[name].reduce(function (n, f) { return n + gzipped(path.join(site, f)); }, 0);
    total += bytes;
    console.log('web gzipped bytes, ' + name + ': ' + bytes);
  }
  console.log('web gzipped bytes, whole first load: ' + total);

  if (runs) await onTheMachine(site, runs);
  await slowVisitsOfBoth(site);
}

// The first frame, the idle time and the memory, served on this machine
// at its full speed.
async function onTheMachine(site, runs) {
  const server = await h.serve(site);
  const browser = await h.launch();
  try {
    const times = [];
    for (let i = 0; i < runs; i++) times.push(await firstFrame(browser, server.url));
    console.log('web first frame ms: ' + median(times).toFixed(0) +
                ' (median of ' + runs + ', ' + Math.min.apply(null, times).toFixed(0) + ' to ' +
                Math.max.apply(null, times).toFixed(0) + ')');
    console.log('web idle main thread % of a core: ' + (100 * await idleShare(browser, server.url)).toFixed(2));
    const big = await bigFileMemory(browser, server.url, site);
    console.log('web memory MB, a ' + BIG_FILE_GB + ' GB question file chosen: at rest ' +
                big.rest.toFixed(0) + ', highest ' + big.highest.toFixed(0) + ' (+' +
                (big.highest - big.rest).toFixed(0) + '), running ' + big.running.toFixed(0) + ' (+' +
                (big.running - big.rest).toFixed(0) + '); the page says: ' + (big.said || '(nothing)') +
                '; the window: ' + big.caption);
  } finally {
    await browser.close();
    await server.close();
  }
}

async function slowVisitsOfBoth(site) {
  const kb = function (n) { return (n / 1000).toFixed(0) + ' kB'; };
  for (const asHost of [true, false]) {
    const slowServer = await h.serve(site, asHost);
    const slowBrowser = await h.launch();
    try {
      const v = await slowVisits(slowBrowser, slowServer.url);
      console.log('web slow first visit, ' + (asHost ? 'host with gzip and ranges' : 'plain server') +
                  ': first question readable ' + v.first.s.toFixed(1) + ' s, ' + kb(v.first.bytes) +
                  '; kept for offline ' + v.kept.s.toFixed(1) + ' s, ' + kb(v.kept.bytes) +
                  ' (the page\'s own; its service worker\'s not counted); next visit ' +
                  v.next.s.toFixed(1) + ' s, ' + kb(v.next.bytes));
    } finally {
      await slowBrowser.close();
      await slowServer.close();
    }
  }
}

main().catch(function (e) {
  console.error(e);
  process.exit(1);
});
