// The scenario tables of tests/scenarios played in the browser: each
// scenario is a new run of the page with its question file, its steps are
// clicks and keys on the page where the windows show their controls, and its
// checks read what the page shows (captions, the canvas) and what the
// program reports (report.cpp: texts, rows, selections, the focus, the open
// boxes). The tables come already decoded from the Linux build's
// scenario_plan, the same reader the other drivers use; the picture strip is
// judged by the Linux build's strip_check, the other drivers' own comparison.
//
// Usage: node scenarios.js SITE LINUX_BUILD SCENARIO_FOLDER PICTURE_FOLDER [SHOTS_FOLDER]
// With SHOTS_FOLDER, every `shot` step writes its client area there as a .bmp.
// With --seen WIDTHxHEIGHT@RATIO (a whole ratio), the page is shown in a view
// of that size and device pixel ratio, and a shot is what the screen shows of
// the client area rather than its canvas: each program pixel read back from
// its square of device pixels, so that a window the browser resamples (one
// off whole device pixels) differs from the reference.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const PNG = require('pngjs').PNG;
const h = require('./harness');
const bmp = require('./bmp');

const EXIT_TIMEOUT_MS = 10000;
// The page's double-click time and half its square (platform/layer/windowmodel.h,
// held equal by web_page_facts).
const DOUBLE_CLICK_MS = 500, DOUBLE_CLICK_HALF = 2;
// The files that are no regular files which the page's file system can hold,
// made as the program's folder is set up (the page has no FIFOs).
const SPECIAL = {
  'directory': 'FS.mkdir("programdata.txt")',
  'dev-zero': 'FS.symlink("/dev/zero", "programdata.txt")',
};
// A page's files are held in memory: a question file with holes of zero
// bytes is written out whole, up to this size.
const LARGEST_FILE = 64 << 20;
const WHEEL_NOTCH = 100;

// What a page cannot do, and the scenarios that need it are skipped for.
function whySkipped(sc) {
  // The page shows the sounds asked for; the other Linux-only checks it cannot.
  const unseen = sc.steps.filter(function (s) {
    return s.linuxOnly && s.command !== 'sounds';
  });
  if (sc.linuxOnly && (unseen.length || !sc.steps.some(function (s) { return s.command === 'sounds'; })))
    return 'Linux only: ' + sc.linuxOnly;
  if (sc.special && !SPECIAL[sc.special]) return 'a page\'s file system has no ' + sc.special;
  const files = [sc.file].concat(sc.steps.filter(function (s) { return s.file; }).map(function (s) {
    return s.file;
  }));
  if (files.some(function (f) { return fileSize(f) > LARGEST_FILE; }))
    return 'a page holds its files in memory, not a file of gigabytes';
  for (const step of sc.steps) {
    if (step.command === 'repaint') return 'a page cannot send WM_PAINT from outside';
    if (step.command === 'unmap-map') return 'a page has no X window to unmap from outside';
  }
  return '';
}

function fileSize(file) {
  return file.bytes.length / 2 + file.holes.reduce(function (n, h) { return n + h.size; }, 0);
}

// A question file's bytes as hex, its holes written out as zero bytes.
function fileHex(file) {
  let out = '', from = 0;
  for (const hole of file.holes) {
    out += file.bytes.substring(2 * from, 2 * hole.at) + '00'.repeat(hole.size);
    from = hole.at;
  }
  return out + file.bytes.substring(2 * from);
}

function bytesOfHex(hex) {
  let s = '';
  for (let i = 0; i < hex.length; i += 2) s += String.fromCharCode(parseInt(hex.substr(i, 2), 16));
  return s;
}

// CP932 bytes shown for people: ASCII as it is, the rest as \xHH.
function show(bytes) {
  if (bytes === null || bytes === undefined) return '(none)';
  if (Array.isArray(bytes)) return bytes.length ? bytes.map(show).join(' | ') : '(none)';
  let out = '';
  for (const ch of bytes) {
    const c = ch.charCodeAt(0);
    out += c >= 0x20 && c < 0x7F ? ch : '\\x' + c.toString(16).padStart(2, '0');
  }
  try {
    const text = new TextDecoder('shift_jis', {fatal: true}).decode(
        Uint8Array.from(bytes, function (ch) { return ch.charCodeAt(0); }));
    if (/^[^\u0000-\u001f]*$/.test(text)) return text;
  } catch (e) {}
  return out;
}

const KEYS = {0x08: 'Backspace', 0x09: 'Tab', 0x0D: 'Enter', 0x1B: 'Escape', 0x20: 'Space',
              0x21: 'PageUp', 0x22: 'PageDown', 0x23: 'End', 0x24: 'Home', 0x25: 'ArrowLeft',
              0x26: 'ArrowUp', 0x27: 'ArrowRight', 0x28: 'ArrowDown', 0x2E: 'Delete'};
function keyName(vk) {
  if (vk >= 0x41 && vk <= 0x5A) return 'Key' + String.fromCharCode(vk);
  if (vk >= 0x30 && vk <= 0x39) return 'Digit' + String.fromCharCode(vk);
  if (vk >= 0x70 && vk <= 0x7B) return 'F' + (vk - 0x6F);
  return KEYS[vk];
}

// The middle of a row's line in the choice list, from the list's top: above
// or below the list for a row out of view.
function rowY(list, row) {
  return (row - list.topRow) * list.rowHeight + Math.floor(list.rowHeight / 2);
}

// A row is pressed where the list shows it; one scrolled out of view cannot be.
function outOfView(list, row) {
  if (row < list.topRow || rowY(list, row) >= list.height)
    return 'row ' + row + ' is scrolled out of view (top row ' + list.topRow + ')';
  return '';
}

class Driver {
  constructor(page, plan, pictures, shots, work, seen) {
    this.page = page;
    this.seen = seen;
    this.plan = plan;
    this.pictures = pictures;
    this.shots = shots;
    this.work = work;
    this.lastPress = {x: -1000, y: -1000, time: 0};
    // The quiz's control ids by the windows' names.
    this.id = {};
    plan.windows.forEach(function (name, id) { this.id[name] = id; }, this);
  }

  // The page counts a press within the double-click time and place of the
  // press before as a double-click, as Windows does; a press that is meant
  // to stay one waits that time out first.
  async waitOutDoubleClick(x, y) {
    const last = this.lastPress;
    const near = Math.abs(x - last.x) <= DOUBLE_CLICK_HALF && Math.abs(y - last.y) <= DOUBLE_CLICK_HALF;
    const wait = DOUBLE_CLICK_MS + 50 - (Date.now() - last.time);
    if (near && wait > 0) await new Promise(function (resolve) { setTimeout(resolve, wait); });
  }

  async report() {
    return this.page.evaluate(function () {
      const m = window.vantorelPage.current().module;
      return JSON.parse(m.UTF8ToString(m._vantorel_report()));
    });
  }

  async state() {
    const r = await this.report();
    r.main = r.windows.find(function (w) { return w.parent === 0 && w.owner === 0; }) || null;
    r.control = function (id) {
      return r.windows.find(function (w) { return r.main && w.parent === r.main.handle && w.id === id; });
    };
    r.box = r.boxes.length ? r.windows.find(function (w) {
      return w.handle === r.boxes[r.boxes.length - 1].box;
    }) : null;
    return r;
  }

  async frameOf(handle) {
    const all = await h.frames(this.page);
    return all.find(function (f) { return f.window === handle; });
  }

  // A click at (x, y) of a top-level window's client area.
  async clickAt(top, x, y, clicks) {
    const frame = await this.frameOf(top);
    if (!frame) throw new Error('window ' + top + ' is not on the page');
    for (let i = 0; i < (clicks || 1); i++) await h.clickIn(this.page, frame, x, y);
    this.lastPress = {x: frame.x + x + 0.5, y: frame.y + y + 0.5, time: Date.now()};
    await h.settle(this.page);
  }

  // The middle of a control, or of the main window's blank place.
  async clickWindow(id, clicks) {
    const s = await this.state();
    if (!s.main) return 'no main window';
    if (!s.main.enabled) {  // a box is open over it: a click reaches nothing
      await h.settle(this.page);
      return '';
    }
    if (id === 0) {
      await this.clickAt(s.main.handle, this.plan.blankX, this.plan.blankY, clicks);
      return '';
    }
    const c = s.control(id);
    await this.clickAt(s.main.handle, c.x + Math.floor(c.width / 2), c.y + Math.floor(c.height / 2), clicks);
    return '';
  }

  async clickRow(row, clicks) {
    const s = await this.state();
    const list = s.control(this.id.list);
    if (row < 0 || row >= list.rows.length)
      return 'choice-list row ' + row + ': the list has ' + list.rows.length + ' rows';
    const hidden = outOfView(list, row);
    if (hidden) return hidden;
    await this.clickAt(s.main.handle, list.x + Math.floor(list.width / 2), list.y + rowY(list, row), clicks);
    return '';
  }

  // "drag-row FROM TO": a press on row FROM where the list shows it, the
  // pointer moved with the button held to where row TO would be shown (above
  // or below the list when that row is out of view), and the release there.
  async dragRow(step) {
    const from = step.from, to = step.to;
    const s = await this.state();
    const list = s.control(this.id.list);
    const hidden = outOfView(list, from);
    if (hidden) return hidden;
    const frame = await this.frameOf(s.main.handle);
    const x = frame.x + list.x + Math.floor(list.width / 2) + 0.5;
    const y = frame.y + list.y + rowY(list, from) + 0.5;
    await this.waitOutDoubleClick(x, y);
    await this.page.mouse.move(x, y);
    await this.page.mouse.down();
    this.lastPress = {x: x, y: y, time: Date.now()};
    await this.page.mouse.move(x, frame.y + list.y + rowY(list, to) + 0.5);
    await this.page.mouse.up();
    await h.settle(this.page);
    return '';
  }

  // "hover NAME": the pointer moved, no button held, to where "click NAME"
  // would click; "outside": to the page's corner, off every window's canvas.
  async hover(step) {
    const s = await this.state();
    if (!s.main) return 'no main window';
    if (step.window === undefined) {
      await this.page.mouse.move(0, 0);
    } else {
      const frame = await this.frameOf(s.main.handle);
      const c = step.window === 0 ? null : s.control(step.window);
      const x = c ? c.x + Math.floor(c.width / 2) : this.plan.blankX;
      const y = c ? c.y + Math.floor(c.height / 2) : this.plan.blankY;
      await this.page.mouse.move(frame.x + x + 0.5, frame.y + y + 0.5);
    }
    await h.settle(this.page);
    return '';
  }

  async key(step) {
    const mods = [];
    if (step.shift) mods.push('Shift');
    if (step.control) mods.push('Control');
    if (step.alt) mods.push('Alt');
    const name = keyName(step.vk);
    if (!name) return 'a key the page driver cannot press: ' + step.arg;
    for (const m of mods) await this.page.keyboard.down(m);
    await this.page.keyboard.press(name);
    for (const m of mods.reverse()) await this.page.keyboard.up(m);
    // Tab takes the page's focus out of the quiz, as a learner's does; they
    // come back with the other way's Tab before their next key.
    if (name === 'Tab') await h.tabBack(this.page, !step.shift);
    await h.settle(this.page);
    return '';
  }

  async wheel(arg) {
    const [direction, count] = arg.split(/\s+/);
    const s = await this.state();
    const list = s.control(this.id.list);
    const frame = await this.frameOf(s.main.handle);
    await this.page.mouse.move(frame.x + list.x + list.width / 2, frame.y + list.y + list.height / 2);
    for (let i = 0; i < +count; i++)
      await this.page.mouse.wheel({deltaY: direction === 'up' ? -WHEEL_NOTCH : WHEEL_NOTCH});
    await h.settle(this.page);
    return '';
  }

  async dismiss() {
    const s = await this.state();
    if (!s.box) return 'no message box is open';
    const button = s.windows.find(function (w) { return w.parent === s.box.handle; });
    await this.clickAt(s.box.handle, button.x + Math.floor(button.width / 2),
                       button.y + Math.floor(button.height / 2));
    return '';
  }

  async close() {
    const s = await this.state();
    if (!s.main) return 'no main window';
    await this.page.click('.vantorel-frame[data-window="' + s.main.handle + '"] .vantorel-close');
    await h.settle(this.page);
    return '';
  }

  // The question file changed in place while the program holds it open.
  async rewrite(step) {
    await this.page.evaluate(function (hex) {
      const bytes = new Uint8Array(hex.length / 2);
      for (let i = 0; i < bytes.length; i++) bytes[i] = parseInt(hex.substr(2 * i, 2), 16);
      window.vantorelPage.current().module.FS.writeFile('/quiz/programdata.txt', bytes);
    }, fileHex(step.file));
    return '';
  }

  // The frame's minimise box, then the same box again to restore it.
  async minimizeRestore() {
    const s = await this.state();
    if (!s.main) return 'no main window';
    const box = '.vantorel-frame[data-window="' + s.main.handle + '"] .vantorel-minimize';
    if (!(await this.page.$(box))) return 'the main window has no minimise box';
    await this.page.click(box);
    await h.settle(this.page);
    await this.page.click(box);
    await h.settle(this.page);
    return '';
  }

  async act(step) {
    const arg = step.arg;
    switch (step.command) {
      case 'next': {
        for (let i = 0; i < (arg ? +arg : 1); i++) {
          const e = await this.clickWindow(this.id.next, 1);
          if (e) return e;
        }
        return '';
      }
      case 'ok': return this.clickWindow(this.id.ok, 1);
      case 'end': return this.clickWindow(this.id.end, 1);
      case 'toggle': {
        const s = await this.state();
        const row = s.control(this.id.list).rows.indexOf(bytesOfHex(step.text));
        if (row < 0) return 'a choice-list row ' + show(bytesOfHex(step.text)) + ': no such row';
        return this.clickRow(row, 1);
      }
      case 'toggle-row': return this.clickRow(+arg, 1);
      case 'dblclick-row': return this.clickRow(+arg, 2);
      case 'drag-row': return this.dragRow(step);
      case 'click': return this.clickWindow(step.window, 1);
      case 'dblclick': return this.clickWindow(step.window, 2);
      case 'close': return this.close();
      case 'dismiss': return this.dismiss();
      case 'key': return this.key(step);
      case 'hover': return this.hover(step);
      case 'wheel': return this.wheel(arg);
      case 'rewrite': return this.rewrite(step);
      case 'minimize-restore': return this.minimizeRestore();
    }
    return 'an action the page driver does not know: ' + step.command;
  }

  // The client area of a top-level window as the canvas shows it, or with
  // --seen as the screen does.
  async shoot(handle, file) {
    const pixels = this.seen ? await seenPixels(this.page, handle) : await h.canvasPixels(this.page, handle);
    fs.writeFileSync(file, bmp.encode(pixels.width, pixels.height, pixels.rgb));
  }

  async strip(name) {
    const s = await this.state();
    if (!s.main) return {expected: 'the main window', actual: 'none'};
    const shot = path.join(this.work, 'strip.bmp');
    await this.shoot(s.main.handle, shot);
    const list = s.control(this.id.list);
    const picture = name ? path.join(this.pictures, name + '.bmp') : 'none';
    const run = childProcess.spawnSync(this.plan.stripCheck,
        [shot, picture, String(list.height), String(list.rows.length)], {encoding: 'utf8'});
    return {ok: run.status === 0, expected: name ? 'the strip showing ' + name : 'no picture in the strip',
            actual: run.stdout.trim() || run.stderr.trim()};
  }

  async check(step) {
    const c = step.command, arg = step.arg;
    const text = bytesOfHex(step.text);
    const list = step.list.map(bytesOfHex);
    if (c === 'exit') {
      const ended = await this.page.waitForFunction(function () {
        return window.vantorelPage.current().ended;
      }, {timeout: EXIT_TIMEOUT_MS}).then(function () { return true; }, function () { return false; });
      if (!ended) return {ok: false, expected: 'exit code ' + arg, actual: 'still running'};
      const code = await this.page.evaluate(function () { return window.vantorelPage.current().exitCode; });
      if (code !== +arg) return {ok: false, expected: 'exit code ' + arg, actual: String(code)};
      // An ended program's windows leave the page, whether it closed them or not.
      const left = await this.page.$$eval('.vantorel-frame', function (all) {
        return all.map(function (f) { return f.querySelector('.vantorel-title').textContent; });
      });
      return {ok: left.length === 0, expected: 'no window on the page', actual: left.join(', ')};
    }
    if (c === 'shot') {
      if (!this.shots) return {ok: true};
      const s = await this.state();
      await this.shoot((s.box || s.main).handle, path.join(this.shots, arg + '.bmp'));
      return {ok: true};
    }
    if (c === 'sounds') {
      const asked = await this.page.evaluate(function () {
        return window.vantorelPage.current().module.vantorelSound.requested.slice();
      });
      return {ok: JSON.stringify(asked) === JSON.stringify(list), expected: show(list), actual: show(asked)};
    }
    const s = await this.state();
    if (c === 'box') {
      const expected = show(bytesOfHex(step.title)) + ' | ' + show(bytesOfHex(step.boxText));
      const b = s.boxes[s.boxes.length - 1];
      if (!b) return {ok: false, expected: expected, actual: 'no message box'};
      const owned = s.main && b.owner === s.main.handle;
      const frame = await this.frameOf(b.box);
      const shownTitle = frame ? frame.title : '(not on the page)';
      const decodedTitle = new TextDecoder('shift_jis').decode(
          Uint8Array.from(bytesOfHex(step.title), function (ch) { return ch.charCodeAt(0); }));
      return {ok: owned && b.title === bytesOfHex(step.title) && b.text === bytesOfHex(step.boxText) &&
                  shownTitle === decodedTitle,
              expected: expected + ' (title shown on the page)',
              actual: show(b.title) + ' | ' + show(b.text) + ' (page shows ' + shownTitle + ')' +
                  (owned ? '' : ' (not owned by the main window)')};
    }
    if (c === 'nobox') {
      const b = s.boxes[s.boxes.length - 1];
      return {ok: !b, expected: 'no message box', actual: b ? 'a box ' + show(b.title) + ' | ' + show(b.text) : 'none'};
    }
    if (!s.main) return {ok: false, expected: c + ' ' + arg, actual: 'no main window'};
    const listW = s.control(this.id.list), mark = s.control(this.id.mark);
    const same = function (expected, actual) {
      return {ok: expected === actual, expected: show(expected), actual: show(actual)};
    };
    const sameList = function (expected, actual, anyOrder) {
      if (anyOrder) {
        expected = expected.slice().sort();
        actual = actual.slice().sort();
      }
      return {ok: JSON.stringify(expected) === JSON.stringify(actual), expected: show(expected),
              actual: show(actual)};
    };
    const selected = listW.rows.filter(function (r, i) { return listW.selected[i]; });
    switch (c) {
      case 'caption': {
        const o = same(text, s.main.text);
        const frame = await this.frameOf(s.main.handle);
        const decoded = new TextDecoder('shift_jis').decode(
            Uint8Array.from(text, function (ch) { return ch.charCodeAt(0); }));
        if (!frame || frame.title !== decoded) {
          o.ok = false;
          o.actual += ' (the page shows ' + (frame ? frame.title : 'no frame') + ')';
        }
        return o;
      }
      case 'static': return same(text, s.control(this.id.static).text);
      case 'rows': return sameList(list, listW.rows, true);
      case 'rows-exact': return sameList(list, listW.rows, false);
      case 'marks': return sameList(list, mark.rows, false);
      case 'marks-key': {
        const key = listW.rows.map(function (r) { return list.indexOf(r) >= 0 ? '\x81\x9b' : '\x81\x7e'; });
        return sameList(key, mark.rows, false);
      }
      case 'selected': return sameList(list, selected, true);
      case 'list-height': return same(arg, String(listW.height));
      case 'mark-height': return same(arg, String(mark.height));
      case 'caret': return same(arg, String(listW.caret));
      case 'top': return same(arg, String(listW.topRow));
      case 'selected-rows': {
        const rows = [];
        listW.selected.forEach(function (v, i) { if (v) rows.push(i); });
        return same(arg, rows.join('|'));
      }
      case 'focus': {
        let name = 'none';
        const f = s.windows.find(function (w) { return w.handle === s.focus; });
        if (f && f.handle === s.main.handle) name = 'main';
        else if (f && f.parent === s.main.handle) name = this.plan.windows[f.id] || 'another window';
        else if (f && s.box && f.top === s.box.handle) name = 'box';
        else if (f) name = 'another window';
        return same(arg, name);
      }
      case 'picture': return this.strip(arg);
      case 'nopicture': return this.strip('');
    }
    return {ok: false, expected: 'a check that can be seen from outside', actual: '\'' + c + '\''};
  }

  // Plays one scenario; the failures, each with its table line.
  async play(sc) {
    await this.page.evaluate(function (hex, special) {
      let bytes = null;
      if (hex !== null) {
        bytes = new Uint8Array(hex.length / 2);
        for (let i = 0; i < bytes.length; i++) bytes[i] = parseInt(hex.substr(2 * i, 2), 16);
      }
      return window.vantorelPage.run(bytes, special ? new Function('FS', special) : undefined);
    }, sc.hasFile ? fileHex(sc.file) : null, sc.special ? SPECIAL[sc.special] : null);
    await h.settle(this.page);
    const failures = [];
    for (const step of sc.steps) {
      const where = sc.source + ':' + step.line + ': ' + step.command + (step.arg ? ' ' + step.arg : '');
      try {
        if (step.action) {
          const e = await this.act(step);
          if (e) failures.push(where + ': ' + e);
        } else {
          const o = await this.check(step);
          if (!o.ok) failures.push(where + '\n    expected: ' + o.expected + '\n    actual:   ' + o.actual);
        }
      } catch (e) {
        failures.push(where + ': ' + e.message);
      }
      if (failures.length) break;
    }
    return failures;
  }
}

// A window's client area as the page's screenshot shows it, one value a
// program pixel: the colour of its square of device pixels, or, where the
// square holds more than one colour (a resampled, blurred pixel), the
// complement of its first, which the reference does not have there.
async function seenPixels(page, handle) {
  const at = await page.evaluate(function (id) {
    const c = document.querySelector('.vantorel-frame[data-window="' + id + '"] canvas');
    const r = c.getBoundingClientRect();
    return {left: r.left, top: r.top, width: Math.round(r.width), height: Math.round(r.height),
            ratio: window.devicePixelRatio};
  }, handle);
  const clip = {x: Math.floor(at.left), y: Math.floor(at.top)};
  clip.width = Math.ceil(at.left + at.width) + 1 - clip.x;
  clip.height = Math.ceil(at.top + at.height) + 1 - clip.y;
  const png = PNG.sync.read(await page.screenshot({clip: clip}));
  const n = at.ratio;
  const ox = Math.round((at.left - clip.x) * n), oy = Math.round((at.top - clip.y) * n);
  const rgb = new Array(at.width * at.height);
  for (let y = 0; y < at.height; y++)
    for (let x = 0; x < at.width; x++) {
      let first = -1, one = true;
      for (let dy = 0; dy < n; dy++)
        for (let dx = 0; dx < n; dx++) {
          const i = 4 * ((oy + y * n + dy) * png.width + ox + x * n + dx);
          const p = (png.data[i] << 16) | (png.data[i + 1] << 8) | png.data[i + 2];
          if (first < 0) first = p;
          else if (p !== first) one = false;
        }
      rgb[y * at.width + x] = one ? first : first ^ 0xFFFFFF;
    }
  return {width: at.width, height: at.height, rgb: rgb};
}

// "--seen 1024x901@1": the view's size and device pixel ratio.
function viewOf(text) {
  const m = /^(\d+)x(\d+)@(\d+)$/.exec(text || '');
  if (!m) throw new Error('--seen wants WIDTHxHEIGHT@RATIO, a whole ratio: ' + text);
  return {width: +m[1], height: +m[2], deviceScaleFactor: +m[3]};
}

async function main() {
  const args = process.argv.slice(2);
  const seen = args[0] === '--seen' ? viewOf(args.splice(0, 2)[1]) : null;
  const [site, linuxBuild, scenarios, pictures, shots] = args;
  if (!pictures) {
    console.error('usage: node scenarios.js [--seen WIDTHxHEIGHT@RATIO] SITE LINUX_BUILD ' +
                  'SCENARIO_FOLDER PICTURE_FOLDER [SHOTS_FOLDER]');
    process.exit(2);
  }
  const planText = childProcess.execFileSync(path.join(linuxBuild, 'tests/web/scenario_plan'),
                                             [scenarios], {encoding: 'utf8', maxBuffer: 1 << 26});
  const plan = JSON.parse(planText);
  plan.stripCheck = path.join(linuxBuild, 'tests/web/strip_check');
  if (shots) fs.mkdirSync(shots, {recursive: true});
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'vantorel-web-'));

  const server = await h.serve(path.resolve(site));
  const browser = await h.launch();
  let failed = 0, played = 0, skipped = 0;
  try {
    const page = await h.openSite(browser, server.url, seen);
    const driver = new Driver(page, plan, pictures, shots, work, seen);
    for (const sc of plan.scenarios) {
      const why = whySkipped(sc);
      if (why) {
        skipped++;
        console.log('skipped  ' + sc.source + ': ' + sc.name + ' (' + why + ')');
        continue;
      }
      played++;
      const failures = await driver.play(sc);
      console.log((failures.length ? 'FAILED   ' : 'passed   ') + sc.source + ': ' + sc.name);
      for (const f of failures) console.log('    ' + f);
      if (failures.length) failed++;
    }
  } finally {
    await browser.close();
    await server.close();
    fs.rmSync(work, {recursive: true, force: true});
  }
  console.log(played + ' scenarios played in the browser, ' + failed + ' failed, ' + skipped + ' skipped');
  process.exit(failed || played === 0 ? 1 : 0);
}

main().catch(function (e) {
  console.error(e);
  process.exit(1);
});
