// The browser build's benchmark (scripts/bench.sh runs it; nothing here
// passes or fails): the program's first frame after navigation, from a page
// served on 127.0.0.1 to a fresh profile each time (median of RUNS); the
// site's download, each file gzipped at level 9 as a static host would serve
// it; and the main thread's busy time while the quiz waits for the learner
// (idle CPU, as a share of one core over IDLE_S seconds).
//
// Usage: node bench.js SITE [RUNS]
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const h = require('./harness');

const IDLE_S = 10;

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

async function main() {
  const site = path.resolve(process.argv[2] || '');
  const runs = +(process.argv[3] || 9);
  const files = {
    'vantorel.wasm': ['vantorel.wasm'], 'vantorel.js': ['vantorel.js'],
    'page (html, js, css, icon)': ['index.html', 'page.js', 'page.css', 'vantorel.svg'],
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
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch(function (e) {
  console.error(e);
  process.exit(1);
});
