// The page on phones and tablets, offline and from a host that serves byte
// ranges: a whole run of the bundled sample by taps alone on a phone upright
// and sideways and on a tablet, every window and box wholly in the view, the
// page's own parts just below the window and the page never panned; the
// windows fitted again when the view changes its size or the zoom changes
// during a run, clicks still landing; after one visit, a reload with the
// server gone runs the quiz to its score box; a new version of the site
// offered, taken, and offline after; and the first question drawn from a
// font fetched in parts as from the whole.
//
// Usage: node fit_test.js SITE CMAKE SITELIST TEXTS
// (SITELIST: web/sitelist.cmake; TEXTS: the program's text sources, by commas)
'use strict';

const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const h = require('./harness');

// The main window's client area and its controls (the program's fixed
// layout), in program pixels.
const CLIENT = {width: 724, height: 480};
const NEXT = {x: 672, y: 260}, OK = {x: 672, y: 150}, FIRST_ROW = {x: 340, y: 109};
const QUESTION_BOX_BOTTOM = 95;

// Where a point of a frame's client area is in the view.
function inView(frame, at) {
  const scale = frame.width / frame.clientWidth;
  return {x: frame.x + (at.x + 0.5) * scale, y: frame.y + (at.y + 0.5) * scale};
}

// Every frame (caption and border too) wholly inside the view.
async function assertAllInView(page, where) {
  const out = await page.evaluate(function () {
    const w = document.documentElement.clientWidth, hgt = document.documentElement.clientHeight;
    return Array.from(document.querySelectorAll('.vantorel-frame:not([hidden])')).map(function (f) {
      const r = f.getBoundingClientRect();
      return {title: f.querySelector('.vantorel-title').textContent, left: r.left, top: r.top,
              right: r.right, bottom: r.bottom, w: w, h: hgt};
    }).filter(function (r) {
      return r.left < -0.01 || r.top < -0.01 || r.right > r.w + 0.01 || r.bottom > r.h + 0.01;
    });
  });
  assert.deepStrictEqual(out, [], where + ': every window and box wholly in the view');
}

// The page's own parts go on just below the main window, as they would
// below any block of the page: no more than a heading's margin between.
const MOST_BETWEEN = 24;
async function assertNoGap(page, where) {
  const gap = await page.evaluate(function () {
    const frame = document.querySelector('.vantorel-main:not([hidden])').getBoundingClientRect();
    return document.getElementById('choose').getBoundingClientRect().top - frame.bottom;
  });
  assert.ok(gap >= 0 && gap <= MOST_BETWEEN, where + ': the file picker ' + gap + ' px below the window');
}

async function tap(page, frame, at, touch) {
  const p = inView(frame, at);
  if (touch) await page.touchscreen.tap(p.x, p.y);
  else await page.mouse.click(p.x, p.y);
  await h.settle(page);
}

async function mainFrame(page) {
  return (await h.frames(page)).find(function (f) { return !f.box; });
}

// The box's OK button, from what the program reports of it.
async function tapBoxOk(page, touch) {
  const box = (await h.frames(page)).find(function (f) { return f.box; });
  const at = await page.evaluate(function () {
    const m = window.vantorelPage.current().module;
    const report = JSON.parse(m.UTF8ToString(m._vantorel_report()));
    const b = report.boxes[report.boxes.length - 1];
    const button = report.windows.find(function (w) { return w.parent === b.box; });
    return {x: Math.floor(button.x + button.width / 2), y: Math.floor(button.y + button.height / 2)};
  });
  // The program's pixels across: the canvas's, each a square of the whole
  // part of the device pixel ratio the run started with.
  box.clientWidth = await page.evaluate(function (id) {
    return document.querySelector('.vantorel-frame[data-window="' + id + '"] canvas').width /
           Math.max(1, Math.floor(window.devicePixelRatio));
  }, box.window);
  await tap(page, box, at, touch);
}

async function scrolled(page) {
  return page.evaluate(function () { return [window.scrollX, window.scrollY]; });
}

const tests = [];
function test(name, body) { tests.push({name, body}); }

const DEVICES = [
  {name: 'a phone upright', view: {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true}},
  {name: 'a phone sideways', view: {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true}},
  {name: 'a tablet', view: {width: 820, height: 1180, deviceScaleFactor: 2, isMobile: true, hasTouch: true}},
];
for (const device of DEVICES) {
  test('on ' + device.name + ', the whole sample by taps alone, every window in the view, no panning',
       async function (browser, url) {
    const page = await h.openSite(browser, url, device.view);
    await h.settle(page);
    await assertAllInView(page, 'the first screen');
    await assertNoGap(page, 'the first screen');
    const still = await scrolled(page);
    let main = await mainFrame(page);
    main.clientWidth = CLIENT.width;
    let questions = 0;
    for (;;) {
      await tap(page, main, NEXT, true);
      if ((await h.frames(page)).some(function (f) { return f.box; })) break;
      questions++;
      main = await mainFrame(page);
      main.clientWidth = CLIENT.width;
      assert.match(main.title, new RegExp('^Vantorel +' + questions + '/'), main.title);
      await tap(page, main, FIRST_ROW, true);
      await tap(page, main, OK, true);
    }
    assert.ok(questions > 40, 'the sample\'s questions were all shown: ' + questions);
    await assertAllInView(page, 'the score box');
    assert.deepStrictEqual(await scrolled(page), still, 'the page was not panned');
    await tapBoxOk(page, true);
    await page.waitForSelector('#ended:not([hidden])', {timeout: 5000});
    await page.close();
  });
}

test('the view\'s size and the zoom change during a run: fitted again, on whole device pixels, clicks land',
     async function (browser, url) {
  const page = await h.openSite(browser, url, {width: 1024, height: 900, deviceScaleFactor: 1});
  await h.settle(page);
  let main = await mainFrame(page);
  assert.strictEqual(main.width, CLIENT.width, 'the program\'s own size where it fits');
  const sizes = [
    // view, the CSS pixels a program pixel is then shown with
    {view: {width: 500, height: 700, deviceScaleFactor: 1}, scale: null},
    {view: {width: 1024, height: 900, deviceScaleFactor: 2}, scale: 1},
    {view: {width: 1024, height: 330, deviceScaleFactor: 2}, scale: 0.5},
    {view: {width: 1600, height: 1200, deviceScaleFactor: 1.5}, scale: 2 / 1.5},
  ];
  let question = 0;
  for (const s of sizes) {
    await page.setViewport(s.view);
    await new Promise(function (r) { setTimeout(r, 1000); });
    await h.settle(page);
    await assertAllInView(page, JSON.stringify(s.view));
    main = await mainFrame(page);
    main.clientWidth = CLIENT.width;
    const scale = main.width / CLIENT.width;
    if (s.scale) assert.ok(Math.abs(scale - s.scale) < 1e-3, JSON.stringify(s.view) + ': scale ' + scale);
    else assert.ok(scale < 1, JSON.stringify(s.view) + ': smaller to fit, ' + scale);
    const ratio = s.view.deviceScaleFactor;
    // Whole device pixels, to the 1/64 CSS pixel in which the browser lays out.
    if (Math.abs(scale * ratio - Math.round(scale * ratio)) < 1e-6) {
      const off = function (v) { return Math.abs(v * ratio - Math.round(v * ratio)); };
      assert.ok(off(main.x) < 0.05 && off(main.y) < 0.05,
                JSON.stringify(s.view) + ': the canvas on whole device pixels ' + main.x + ',' + main.y);
    }
    await tap(page, main, NEXT, false);
    question++;
    assert.match((await mainFrame(page)).title, new RegExp('^Vantorel +' + question + '/'),
                 JSON.stringify(s.view) + ': the click reached NEXT');
  }
  const canvas = await h.canvasPixels(page, main.window);
  assert.strictEqual(canvas.width % CLIENT.width, 0, 'the window keeps its own pixels');
  await page.close();
});

// A first visit to the site, waited out until its service worker keeps
// every file and controls the page.
async function visitUntilKept(page, url) {
  await page.goto(url);
  await h.waitForFrames(page, 1);
  await page.waitForFunction(function () {
    return window.vantorelPage.offlineReady && navigator.serviceWorker.controller;
  }, {timeout: 60000});
}

test('after one visit, with the server gone, a reload starts the quiz and it runs to its score box',
     async function (browser, url, site) {
  const server = await h.serve(site, true);
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await visitUntilKept(page, server.url);
    await server.close();
    await page.reload();
    await h.waitForFrames(page, 1);
    await h.settle(page);
    let main = await mainFrame(page);
    main.clientWidth = CLIENT.width;
    for (let i = 0; i < 1000 && !(await h.frames(page)).some(function (f) { return f.box; }); i++) {
      await tap(page, main, NEXT, false);
      main = await mainFrame(page);
      main.clientWidth = CLIENT.width;
    }
    const box = (await h.frames(page)).find(function (f) { return f.box; });
    assert.strictEqual(box && box.title, '全問終了しました');
    await page.close();
  } finally {
    await context.close();
  }
});

// What a page tells of the site it runs: its version, the heading it shows,
// the versions the service worker keeps.
function siteSeen(page) {
  return page.evaluate(async function () {
    return {version: window.vantorelSite.version, heading: document.querySelector('h1').textContent,
            caches: (await caches.keys()).filter(function (n) { return n.startsWith('vantorel-'); })};
  });
}

test('a new version of the site: offered, switched to by its button, the old one\'s copy gone, offline after',
     async function (browser, url, site, make) {
  // A copy of the site that the test changes into the next version, as the
  // build would: a page changed, the site's list written again.
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'vantorel-site-'));
  fs.cpSync(site, root, {recursive: true});
  const server = await h.serve(root, true);
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await visitUntilKept(page, server.url);
    const first = await siteSeen(page);
    assert.deepStrictEqual(first.caches, ['vantorel-' + first.version], 'the first version kept');

    const index = path.join(root, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<h1>Vantorel</h1>', '<h1>Vantorel 2</h1>'));
    childProcess.execFileSync(make.cmake, ['-DSITE=' + root, '-DTEXTS=' + make.texts, '-P', make.sitelist]);

    // The reload is the old version's, from its copy; the new one waits
    // until the learner takes it.
    await page.reload();
    await h.waitForFrames(page, 1);
    await page.waitForSelector('#update:not([hidden])', {timeout: 60000});
    assert.strictEqual((await siteSeen(page)).heading, 'Vantorel', 'the page under way keeps its version');
    const notice = await page.$eval('#update', function (e) { return e.textContent; });
    assert.match(notice, /新しい版があります/);
    await Promise.all([page.waitForNavigation(), page.click('#update button')]);
    await h.waitForFrames(page, 1);
    const second = await siteSeen(page);
    assert.notStrictEqual(second.version, first.version, 'a version of its own');
    assert.deepStrictEqual(second, {version: second.version, heading: 'Vantorel 2',
                                    caches: ['vantorel-' + second.version]},
                           'the new version\'s page, and its copy alone kept');

    await server.close();
    await page.reload();
    await h.waitForFrames(page, 1);
    await h.settle(page);
    assert.strictEqual((await siteSeen(page)).heading, 'Vantorel 2', 'offline, the new version');
    const main = await mainFrame(page);
    main.clientWidth = CLIENT.width;
    await tap(page, main, NEXT, false);
    assert.match((await mainFrame(page)).title, /^Vantorel +1\//, 'and its quiz runs');
    await page.close();
  } finally {
    await context.close();
    await server.close();
    fs.rmSync(root, {recursive: true, force: true});
  }
});

test('the first question from a host that serves byte ranges: a part of the font fetched, the same pixels',
     async function (browser, url, site) {
  async function firstQuestion(asHost) {
    const server = await h.serve(site, asHost);
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      const asked = [];
      page.on('request', function (r) {
        if (r.url().endsWith('/fonts/ipag.ttf')) asked.push(r.headers().range || 'whole');
      });
      await page.goto(server.url);
      await h.waitForFrames(page, 1);
      // What the page asked of the font before the run's first screen.
      const before = asked.slice();
      await h.settle(page);
      const main = await mainFrame(page);
      main.clientWidth = CLIENT.width;
      await tap(page, main, NEXT, false);
      const pixels = await h.canvasPixels(page, main.window);
      await page.close();
      return {pixels: pixels, asked: before};
    } finally {
      await context.close();
      await server.close();
    }
  }
  const plain = await firstQuestion(false);
  const host = await firstQuestion(true);
  const fontSize = require('fs').statSync(path.join(site, 'fonts/ipag.ttf')).size;
  let asked = 0;
  for (const a of host.asked) {
    assert.match(a, /^bytes=\d+-\d+(,\d+-\d+)*$/, 'the font asked by ranges');
    for (const r of a.slice(6).split(',')) asked += +r.split('-')[1] + 1 - +r.split('-')[0];
  }
  assert.ok(asked > 0 && asked < fontSize / 8, 'an eighth of the font at most before the first screen: ' + asked);
  assert.ok(plain.asked.length > 0, 'the plain server was asked too');
  // The question box, above the lists (whose choices come in a new order
  // each run).
  const above = QUESTION_BOX_BOTTOM * plain.pixels.width;
  assert.ok(host.pixels.rgb.length === plain.pixels.rgb.length &&
            host.pixels.rgb.slice(0, above).every(function (p, i) { return p === plain.pixels.rgb[i]; }),
            'the first question drawn as from the whole font');
});

async function main() {
  const [site, cmake, sitelist, texts] = process.argv.slice(2);
  if (!texts) {
    console.error('usage: node fit_test.js SITE CMAKE SITELIST TEXTS');
    process.exit(2);
  }
  const make = {cmake: cmake, sitelist: sitelist, texts: texts.split(',').join(';')};
  const root = path.resolve(site);
  const server = await h.serve(root);
  const browser = await h.launch();
  await h.runSuite('fit', tests, browser, server, [server.url, root, make]);
}

main().catch(function (e) {
  console.error(e);
  process.exit(1);
});
