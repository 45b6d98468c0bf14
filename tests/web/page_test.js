// The page as a learner uses it, by clicks alone: a whole run of the bundled
// sample to its summary box and a new run from the page's "start again"; a
// question file of their own through the file picker and by dropping it on
// the page, the same file chosen again after an edit, a file too large to
// hand the program whole, and the files the page refuses with its word (a
// folder, a file it cannot read, an empty, a binary, a UTF-8 or a UTF-16
// file); the keyboard's way through the page; a sound of their own; the
// message box over its disabled owner; the page asking for nothing but its
// own files; and the windows shown enlarged by whole factors on a
// high-density screen.
//
// Usage: node page_test.js SITE
'use strict';

const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const h = require('./harness');

// The quiz's buttons and list, in the main window's client area (the
// program's fixed layout).
const NEXT = {x: 672, y: 260}, OK = {x: 672, y: 150}, END = {x: 672, y: 425};
const FIRST_ROW = {x: 340, y: 9 + 100};
// A question file in ASCII, which CP932 holds as it is: two questions.
const OWN_FILE = '#1,2,1\nOwn question one\nright\nwrong\n#2,1,1\nOwn question two\nonly\n';

async function mainFrame(page) {
  return (await h.frames(page)).find(function (f) { return !f.box; });
}

async function click(page, at) {
  await h.clickIn(page, await mainFrame(page), at.x, at.y);
  await h.settle(page);
}

async function boxFrame(page) {
  return (await h.frames(page)).find(function (f) { return f.box; });
}

// The OK button of a message box: its lower middle, where the box puts it.
async function clickBoxOk(page) {
  const box = await boxFrame(page);
  const r = await page.evaluate(function () {
    const m = window.vantorelPage.current().module;
    const report = JSON.parse(m.UTF8ToString(m._vantorel_report()));
    const b = report.boxes[report.boxes.length - 1];
    const button = report.windows.find(function (w) { return w.parent === b.box; });
    return {x: button.x + button.width / 2, y: button.y + button.height / 2};
  });
  await h.clickIn(page, box, Math.floor(r.x), Math.floor(r.y));
  await h.settle(page);
}

// Once the run has ended: the page's "start again", then NEXT; the caption.
async function startAgain(page) {
  await page.waitForSelector('#ended:not([hidden])');
  await page.click('#again');
  await h.waitForFrames(page, 1);
  await h.settle(page);
  await click(page, NEXT);
  return (await mainFrame(page)).title;
}

async function played(page) {
  return page.evaluate(function () {
    return window.vantorelPage.current().module.vantorelSound.played.slice();
  });
}

async function waitForPlayed(page, count) {
  await page.waitForFunction(function (n) {
    return window.vantorelPage.current().module.vantorelSound.played.length >= n;
  }, {timeout: 5000}, count);
}

const tests = [];
function test(name, body) { tests.push({name, body}); }

test('a whole sample run by clicks, its summary box over the disabled window, then start again',
     async function (browser, url) {
  const page = await h.openSite(browser, url);
  await h.settle(page);
  assert.strictEqual((await mainFrame(page)).title, 'Vantorel');
  let questions = 0;
  for (;;) {
    await click(page, NEXT);
    if (await boxFrame(page)) break;
    questions++;
    const caption = (await mainFrame(page)).title;
    assert.match(caption, new RegExp('^Vantorel +' + questions + '/ +\\d+ miss:\\d+$'), caption);
    await click(page, FIRST_ROW);
    await click(page, OK);
    await waitForPlayed(page, questions);
  }
  const total = +/\/ *(\d+)/.exec((await mainFrame(page)).title)[1];
  assert.strictEqual(questions, total, 'every question of the sample was shown');
  const names = await played(page);
  assert.strictEqual(names.length, total, 'one sound a press of OK');
  assert.ok(names.every(function (n) { return n === 'seikai.wav' || n === 'miss.wav'; }), names.join());

  const box = await boxFrame(page);
  assert.strictEqual(box.title, '全問終了しました');
  assert.ok((await mainFrame(page)).disabled, 'the main window is disabled under its box');
  // The box lies over its owner, in the middle of the page's view.
  const main = await mainFrame(page);
  assert.ok(box.x > main.x && box.x + box.width < main.x + main.width, 'box over the main window');
  await clickBoxOk(page);
  await page.waitForSelector('#ended:not([hidden])', {timeout: 5000});
  assert.strictEqual((await h.frames(page)).length, 0, 'the program has closed its windows');
  assert.strictEqual(await page.evaluate(function () {
    return window.vantorelPage.current().exitCode;
  }), 0);

  await page.click('#again');
  await h.waitForFrames(page, 1);
  await h.settle(page);
  await click(page, NEXT);
  assert.match((await mainFrame(page)).title, /^Vantorel +1\/ +\d+ miss:0$/, 'a new run from question 1');
  assert.strictEqual(await page.evaluate(function () { return window.vantorelPage.runs; }), 2);
  await page.close();
});

test('own question file through the picker, then by a drop on the page', async function (browser, url) {
  const page = await h.openSite(browser, url);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vantorel-own-'));
  const file = path.join(dir, 'myquiz.txt');
  fs.writeFileSync(file, OWN_FILE);
  try {
    const picker = await page.$('#question-file');
    await picker.uploadFile(file);
    await page.waitForFunction(function () { return window.vantorelPage.runs === 2; });
    await h.waitForFrames(page, 1);
    await h.settle(page);
    await click(page, NEXT);
    assert.match((await mainFrame(page)).title, /^Vantorel +1\/ +2 miss:0$/);
    await click(page, NEXT);
    await click(page, NEXT);
    assert.strictEqual((await boxFrame(page)).title, '全問終了しました');
    await clickBoxOk(page);
    // Start again keeps the learner's file.
    assert.match(await startAgain(page), /^Vantorel +1\/ +2 miss:0$/);

    // A file dropped on the page starts a run with it, in place of the running one.
    await page.evaluate(function (text) {
      const transfer = new DataTransfer();
      transfer.items.add(new File([text.replace('two', 'three')], 'dropped.txt'));
      document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: transfer, bubbles: true,
                                                         cancelable: true}));
    }, OWN_FILE + '#3,1,1\nOwn question three\nonly\n');
    await page.waitForFunction(function () { return window.vantorelPage.runs === 4; });
    await h.waitForFrames(page, 1);
    await h.settle(page);
    await click(page, NEXT);
    assert.match((await mainFrame(page)).title, /^Vantorel +1\/ +3 miss:0$/);
    assert.strictEqual((await h.frames(page)).length, 1, 'the earlier run left no window behind');
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
    await page.close();
  }
});

test('a keyboard starts in the quiz, reaches the file pickers, the sounds and the footer by Tab, and comes back',
     async function (browser, url) {
  const page = await h.openSite(browser, url);
  await h.settle(page);
  assert.strictEqual(await h.focused(page), 'quiz', 'the focus starts in the quiz');
  await click(page, NEXT);
  const caption = (await mainFrame(page)).title;
  // Tab to the page's end, where the focus goes to the browser.
  const reached = [];
  do {
    await page.keyboard.press('Tab');
    reached.push(await h.focused(page));
  } while (reached[reached.length - 1] !== '' && reached.length < 20);
  assert.deepStrictEqual(reached, ['question-file', 'use-sample', 'sound-right', 'sound-wrong',
                                   'bundled-sounds', 'LICENSE.txt', 'ipag.ttf', 'IPA Font License v1.0',
                                   'THIRD-PARTY-NOTICES.txt', '']);
  await h.tabBack(page, true);
  await h.settle(page);
  assert.strictEqual((await mainFrame(page)).title, caption, 'no Tab pressed anything in the quiz');
  // Keys reach the program again: Space presses NEXT, which holds the quiz's focus.
  await page.keyboard.press('Space');
  await h.settle(page);
  assert.match((await mainFrame(page)).title, /^Vantorel +2\//);
  await page.close();
});

// A question file dropped on the page from the disk, as the desktop's file
// manager drops it (the browser makes the page's File of the path).
async function dropPaths(page, paths) {
  const cdp = await page.createCDPSession();
  const data = {items: [], files: paths, dragOperationsMask: 1};
  for (const type of ['dragEnter', 'dragOver', 'drop'])
    await cdp.send('Input.dispatchDragEvent', {type: type, x: 300, y: 300, data: data});
  await cdp.detach();
}

async function pick(page, file) {
  await (await page.$('#question-file')).uploadFile(file);
}

// What the page says of the last file, once it says something.
async function said(page) {
  await page.waitForFunction(function () {
    return document.getElementById('file-problem').textContent !== '';
  }, {timeout: 5000}).catch(function () {});
  return page.$eval('#file-problem', function (e) { return e.textContent; });
}

// Runs body(page, folder) on a new page of the site with a new folder of files.
async function withFolder(browser, url, body) {
  const page = await h.openSite(browser, url);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vantorel-files-'));
  try {
    await body(page, dir);
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
    await page.close();
  }
}

// Files the quiz could make nothing of: each starts no run, the running quiz
// goes on as it was, and the page says why, in Japanese, then in English.
const REFUSED = [
  {name: 'a folder dropped', make: function (p) { fs.mkdirSync(p); }, drop: true,
   says: /^「q」はフォルダーです。.* \/ "q" is a folder/},
  {name: 'an empty file', bytes: Buffer.alloc(0), says: /^「q」は空のファイルです。 \/ "q" is empty\.$/},
  {name: 'a binary file (the program\'s own WebAssembly)', binary: 'vantorel.wasm',
   says: /^「q」は文字のファイルではありません。.* \/ "q" is not a text file/},
  {name: 'a picture, whose end-of-text byte comes before its zero bytes',
   bytes: Buffer.from('89504e470d0a1a0a0000000d4948445200000001', 'hex'),
   says: /^「q」は文字のファイルではありません。/},
  {name: 'a file saved in UTF-8', bytes: Buffer.from('#1,1,1\n日本語の問題\n正しい\n', 'utf8'),
   says: /^「q」は UTF-8 で保存されています。.*to-cp932.* \/ "q" is saved in UTF-8/},
  {name: 'a file saved in UTF-16', bytes: Buffer.concat([Buffer.from([0xFF, 0xFE]),
                                                        Buffer.from('#1,1,1\nQ\nA\n', 'utf16le')]),
   says: /^「q」は UTF-16 で保存されています。.* \/ "q" is saved in UTF-16/},
];

test('a question file the quiz cannot use starts no run, and the page says why', async function (browser, url) {
  await withFolder(browser, url, async function (page, dir) {
    await h.settle(page);
    await click(page, NEXT);
    const caption = (await mainFrame(page)).title;
    for (const c of REFUSED) {
      const file = path.join(dir, 'q');
      fs.rmSync(file, {recursive: true, force: true});
      if (c.make) c.make(file);
      else fs.writeFileSync(file, c.binary ? fs.readFileSync(path.join(process.argv[2], c.binary)) : c.bytes);
      await page.$eval('#file-problem', function (e) { e.textContent = ''; });
      if (c.drop) await dropPaths(page, [file]);
      else await pick(page, file);
      assert.match(await said(page), c.says);
      assert.strictEqual(await page.evaluate(function () { return window.vantorelPage.runs; }), 1, c.name);
      assert.strictEqual((await mainFrame(page)).title, caption, c.name + ': the quiz goes on');
    }
  });
});

test('a question file that changed after it was chosen cannot be read, and the page says so',
     async function (browser, url) {
  await withFolder(browser, url, async function (page, dir) {
    const file = path.join(dir, 'q.txt');
    fs.writeFileSync(file, OWN_FILE);
    // The browser's File of the first choice, kept as a drag from the picker would keep it.
    await page.evaluate(function () {
      document.addEventListener('change', function (ev) { window.keptFile = ev.target.files[0]; },
                                {capture: true, once: true});
    });
    await pick(page, file);
    await page.waitForFunction(function () { return window.vantorelPage.runs === 2; });
    fs.writeFileSync(file, OWN_FILE + '#3,1,1\nQ3\nC\n');
    await page.evaluate(function () {
      const transfer = new DataTransfer();
      transfer.items.add(window.keptFile);
      document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: transfer, bubbles: true,
                                                         cancelable: true}));
    });
    assert.match(await said(page), /^「q\.txt」を読めませんでした。 \/ "q\.txt" could not be read\.$/);
    assert.strictEqual(await page.evaluate(function () { return window.vantorelPage.runs; }), 2);
  });
});

test('the same question file chosen again after an edit starts a run with what it holds now',
     async function (browser, url) {
  await withFolder(browser, url, async function (page, dir) {
    const file = path.join(dir, 'myquiz.txt');
    for (const [runs, text, total] of [[2, OWN_FILE, 2], [3, OWN_FILE + '#3,1,1\nQ3\nC\n', 3]]) {
      fs.writeFileSync(file, text);
      await pick(page, file);
      await page.waitForFunction(function (n) { return window.vantorelPage.runs === n; }, {timeout: 5000},
                                 runs);
      await h.waitForFrames(page, 1);
      await h.settle(page);
      await click(page, NEXT);
      assert.match((await mainFrame(page)).title, new RegExp('^Vantorel +1/ +' + total + ' miss:0$'));
    }
    // Start again takes the file as it was chosen last.
    await click(page, END);
    assert.match(await startAgain(page), /^Vantorel +1\/ +3 miss:0$/);
  });
});

test('a question file larger than the page hands the program is cut after a line end, and the page says so',
     async function (browser, url) {
  await withFolder(browser, url, async function (page, dir) {
    const file = path.join(dir, 'large.txt');
    // Two questions, comment lines to 40 MB, and a third question after them.
    const comment = Buffer.from('; ' + 'x'.repeat(1021) + '\n');
    const fd = fs.openSync(file, 'w');
    fs.writeSync(fd, OWN_FILE);
    for (let i = 0; i < 40 * 1024; i++) fs.writeSync(fd, comment);
    fs.writeSync(fd, '#3,1,1\nQ3\nC\n');
    fs.closeSync(fd);
    await pick(page, file);
    await page.waitForFunction(function () { return window.vantorelPage.runs === 2; }, {timeout: 10000});
    await h.waitForFrames(page, 1);
    await h.settle(page);
    assert.match(await said(page), /^「large\.txt」は 32 MB を超えるため、.* \/ "large\.txt" is larger than 32 MB/);
    const held = await page.evaluate(function () {
      const bytes = window.vantorelPage.current().module.FS.readFile('/quiz/programdata.txt');
      return {length: bytes.length, last: bytes[bytes.length - 1]};
    });
    assert.ok(held.length <= 32 << 20 && held.length > (32 << 20) - comment.length, String(held.length));
    assert.strictEqual(held.last, 0x0A, 'cut after a line end');
    await click(page, NEXT);
    assert.match((await mainFrame(page)).title, /^Vantorel +1\/ +2 miss:0$/);
  });
});

test('own right-answer sound replaces the bundled one at once', async function (browser, url) {
  const page = await h.openSite(browser, url);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vantorel-sound-'));
  const own = path.join(dir, 'chime.wav');
  // The bundled wrong-answer sound, offered as the right-answer sound.
  const missBytes = fs.readFileSync(path.join(process.argv[2], 'sample', 'miss.wav'));
  fs.writeFileSync(own, missBytes);
  try {
    await (await page.$('#sound-right')).uploadFile(own);
    await page.waitForFunction(function (length) {
      const m = window.vantorelPage.current().module;
      return m.FS.readFile('/quiz/seikai.wav').length === length;
    }, {timeout: 5000}, missBytes.length);
    // The program reads the sound's file at every press of OK.
    const inRun = await page.evaluate(function () {
      return Array.from(window.vantorelPage.current().module.FS.readFile('/quiz/seikai.wav'));
    });
    assert.deepStrictEqual(Buffer.from(inRun), missBytes);
    await page.click('#bundled-sounds');
    const back = await page.evaluate(function () {
      return window.vantorelPage.current().module.FS.readFile('/quiz/seikai.wav').length;
    });
    assert.strictEqual(back, fs.statSync(path.join(process.argv[2], 'sample', 'seikai.wav')).size);
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
    await page.close();
  }
});

test('the page asks for nothing but its own files', async function (browser, url, server) {
  const page = await browser.newPage();
  const asked = [];
  page.on('request', function (r) { asked.push(r.url()); });
  await page.goto(url);
  await h.waitForFrames(page, 1);
  await h.settle(page);
  await click(page, NEXT);
  await click(page, FIRST_ROW);
  await click(page, OK);
  const foreign = asked.filter(function (u) { return !u.startsWith(url) && !u.startsWith('data:'); });
  assert.deepStrictEqual(foreign, []);
  const missing = server.requests.filter(function (name) {
    return !fs.existsSync(path.join(process.argv[2], name.replace(/\/$/, '/index.html')));
  });
  assert.deepStrictEqual(missing, [], 'every file the page asked for is in the site');
  await page.close();
});

test('a high-density screen shows every window twice the size, clicks still land', async function (browser, url) {
  const page = await browser.newPage();
  await page.setViewport({width: 1024, height: 900, deviceScaleFactor: 2});
  await page.goto(url);
  await h.waitForFrames(page, 1);
  await h.settle(page);
  const frame = await mainFrame(page);
  assert.strictEqual(frame.width, 724, 'the page lays the window out at its own size');
  await click(page, NEXT);
  assert.match((await mainFrame(page)).title, /^Vantorel +1\//, 'the click reached NEXT');
  const big = await h.canvasPixels(page, frame.window);
  assert.strictEqual(big.width, 724 * 2);
  assert.strictEqual(big.height, 480 * 2);
  // Every program pixel is a 2 x 2 square of one colour.
  let odd = 0;
  for (let y = 0; y < big.height; y += 2)
    for (let x = 0; x < big.width; x += 2) {
      const p = big.rgb[y * big.width + x];
      if (big.rgb[y * big.width + x + 1] !== p || big.rgb[(y + 1) * big.width + x] !== p ||
          big.rgb[(y + 1) * big.width + x + 1] !== p)
        odd++;
    }
  assert.strictEqual(odd, 0);
  await page.close();
});

async function main() {
  const site = process.argv[2];
  if (!site) {
    console.error('usage: node page_test.js SITE');
    process.exit(2);
  }
  const server = await h.serve(path.resolve(site));
  const browser = await h.launch();
  await h.runSuite('page', tests, browser, server, [server.url, server]);
}

main().catch(function (e) {
  console.error(e);
  process.exit(1);
});
