// The browser build's benchmark (scripts/bench.sh runs it; nothing here
// passes or fails): the program's first frame after navigation, from a page
// served on 127.0.0.1 to a fresh profile each time (median of RUNS); the
// site's download, each file gzipped at level 9 as a static host would serve
// it; and the main thread's busy time while the quiz waits for the learner
// (idle CPU, as a share of one core over IDLE_S seconds); and the memory of
// a question file of BIG_FILE_GB gigabytes chosen with the page's picker: the
// proportional set size of all the browser's processes at rest, at its
// highest while the page takes the file and starts the run, and once the run
// waits for the learner.
//
// Usage: node bench.js SITE [RUNS]
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const h = require('./harness');

const IDLE_S = 10;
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

main().catch(function (e) {
  console.error(e);
  process.exit(1);
});
