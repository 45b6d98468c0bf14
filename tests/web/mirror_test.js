// A whole quiz taken through the page's accessibility tree alone, as a
// screen reader takes it: at every step the tree is read through the
// browser's own view of it (CDP's Accessibility.getFullAXTree), and every
// press is a screen reader's activation of a node found there (a click on
// that node, nothing aimed at the canvas): the window minimised and restored
// by its caption's buttons, the question as the choice list's
// label, the choices with their selection, selecting, OK, the marks as the
// options' descriptions, the picture as an image with its description, the
// caption and the question said by the live region, NEXT, the score in the
// modal alert dialog, and closing it. The tree is checked against the
// question file the run was given and what the test pressed. The mirror is
// never seen: the window as the page shows it equals its canvas. On a phone,
// upright and sideways, where the window is shown scaled down to fit, each
// mirrored control lies over its control and a press still lands on it.
//
// Usage: node mirror_test.js SITE PICTURE_DESCRIPTIONS
'use strict';

const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const PNG = require('pngjs').PNG;
const h = require('./harness');

// Three questions: one of text, one with a picture and ten choices (the
// tenth below the shortened list, out of its view), and a last one left
// unanswered.
const QUESTIONS = [
  {header: '#1,3,2', text: 'Which are even?', right: ['2', '4'], wrong: ['3']},
  {header: '$2,10,10,PIPELINE', text: 'All of these', picture: 'PIPELINE',
   right: ['a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'], wrong: []},
  {header: '#3,2,1', text: 'Last one', right: ['yes'], wrong: ['no']},
];
const MARK = {right: '正解', wrong: '不正解'};

function questionFile() {
  return QUESTIONS.map(function (q) {
    const lines = [q.header, q.text];
    if (q.right.length) lines.push(q.right.join(','));
    if (q.wrong.length) lines.push(q.wrong.join(','));
    return lines.join('\n') + '\n';
  }).join('');
}

function descriptionsOf(file) {
  const out = {};
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    const m = /^([A-Z0-9_]+)\s+(.*\S)/.exec(line);
    if (m) out[m[1]] = m[2];
  }
  return out;
}

// The tree as the browser gives it to screen readers, with what a screen
// reader reads of a node: role, name, description, states, text.
class Tree {
  static async read(cdp) {
    const {nodes} = await cdp.send('Accessibility.getFullAXTree');
    return new Tree(nodes);
  }

  constructor(nodes) {
    this.byId = new Map(nodes.map(function (n) { return [n.nodeId, n]; }));
    this.nodes = nodes.filter(function (n) { return !n.ignored; });
  }

  role(n) { return n.role ? n.role.value : ''; }
  name(n) { return n.name ? n.name.value : ''; }
  description(n) { return n.description ? n.description.value : ''; }
  property(n, name) {
    const p = (n.properties || []).find(function (p) { return p.name === name; });
    return p ? p.value.value : undefined;
  }

  // The node's descendants that a screen reader reaches (ignored ones
  // passed through).
  below(n) {
    const out = [];
    const walk = (id) => {
      const c = this.byId.get(id);
      if (!c) return;
      if (!c.ignored) out.push(c);
      for (const k of c.childIds || []) walk(k);
    };
    for (const k of n.childIds || []) walk(k);
    return out;
  }

  // The texts a screen reader reads in it, one a piece of text.
  texts(n) {
    return this.below(n).filter((c) => this.role(c) === 'StaticText').map((c) => this.name(c));
  }

  all(role, within) {
    return (within ? this.below(within) : this.nodes).filter((n) => this.role(n) === role);
  }

  one(role, name, within) {
    const found = this.all(role, within).filter((n) => name === undefined || this.name(n) === name);
    assert.strictEqual(found.length, 1, 'one ' + role + ' ' + (name || '') + ', found ' + found.length);
    return found[0];
  }

  // The quiz's main window: what holds its choice list.
  quiz() {
    const lists = this.all('listbox');
    assert.strictEqual(lists.length, 1, 'the choice list alone is a listbox (the marks are no list)');
    return lists[0];
  }
}

// A screen reader's activation of a node: a click on its element.
async function press(cdp, page, node) {
  const {object} = await cdp.send('DOM.resolveNode', {backendNodeId: node.backendDOMNodeId});
  await cdp.send('Runtime.callFunctionOn', {objectId: object.objectId, userGesture: true,
                                            functionDeclaration: 'function () { this.click(); }'});
  await h.settle(page);
}

function captionPattern(position, misses) {
  return new RegExp('^Vantorel +' + position + '/ +' + QUESTIONS.length + ' miss:' + misses + '$');
}

// The topmost window (a box over its owner) as the page shows it against
// its canvas, pixel for pixel.
async function assertUnseen(page) {
  const all = await h.frames(page);
  const boxes = all.filter(function (f) { return f.box; });
  for (const frame of boxes.length ? boxes : all) {
    const canvas = await h.canvasPixels(page, frame.window);
    const png = PNG.sync.read(await page.screenshot({
      clip: {x: frame.x, y: frame.y, width: frame.width, height: frame.height}}));
    let differing = 0;
    for (let i = 0; i < canvas.rgb.length; i++) {
      const p = (png.data[4 * i] << 16) | (png.data[4 * i + 1] << 8) | png.data[4 * i + 2];
      if (p !== canvas.rgb[i]) differing++;
    }
    assert.strictEqual(differing, 0, frame.title + ': pixels the page shows other than its canvas');
  }
}

// The phone in both orientations, where the page shows the windows scaled
// down to fit: every mirrored control lies over the control the canvas
// shows, and a press through the tree still lands on its row or button.
const VIEWS = [
  {name: 'a phone upright', view: {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true}},
  {name: 'a phone sideways', view: {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true}},
];
// A mirrored control lies on the control's outer rectangle, a row on its
// list's outer one: each edge within the control's border, at most this
// many of the program's pixels, of its client area (what the program
// reports), and the half CSS pixel the browser may round to.
const BORDER = 2;

function report(page) {
  return page.evaluate(function () {
    const m = window.vantorelPage.current().module;
    return JSON.parse(m.UTF8ToString(m._vantorel_report()));
  });
}

// Where the browser lays out the element behind a node of the tree, in CSS
// pixels of the view, as a screen reader's highlight would show it.
async function boxOf(cdp, node) {
  const {model} = await cdp.send('DOM.getBoxModel', {backendNodeId: node.backendDOMNodeId});
  const q = model.border;
  const xs = [q[0], q[2], q[4], q[6]], ys = [q[1], q[3], q[5], q[7]];
  return {left: Math.min(...xs), top: Math.min(...ys), right: Math.max(...xs), bottom: Math.max(...ys)};
}

async function idOf(cdp, node) {
  const {node: dom} = await cdp.send('DOM.describeNode', {backendNodeId: node.backendDOMNodeId});
  const attributes = dom.attributes || [];
  const at = attributes.indexOf('id');
  return at < 0 ? '' : attributes[at + 1];
}

// The node's box against a client rectangle of the program's window,
// `canvas` where the page shows that window's client area and `scale` the
// CSS pixels a program pixel is shown with there.
function assertOver(box, client, canvas, scale, what) {
  const want = {left: canvas.left + client.x * scale, top: canvas.top + client.y * scale,
                right: canvas.left + (client.x + client.width) * scale,
                bottom: canvas.top + (client.y + client.height) * scale};
  const slack = BORDER * scale + 0.5;
  for (const edge of ['left', 'top', 'right', 'bottom']) {
    assert.ok(Math.abs(box[edge] - want[edge]) <= slack,
              what + ': its ' + edge + ' edge at ' + box[edge].toFixed(2) + ', the control\'s at ' +
              want[edge].toFixed(2) + ' (scale ' + scale.toFixed(3) + ')');
  }
}

async function overScaledWindows(browser, url, device) {
  const page = await h.openSite(browser, url, device.view);
  await h.settle(page);
  const cdp = await page.target().createCDPSession();
  await cdp.send('Accessibility.enable');
  await cdp.send('DOM.getDocument');
  let tree = await Tree.read(cdp);
  await press(cdp, page, tree.one('button', 'NEXT'));
  tree = await Tree.read(cdp);
  const list = tree.quiz();
  const options = tree.all('option', list);
  assert.ok(options.length >= 2, device.name + ': the first question\'s choices');

  const rep = await report(page);
  const main = (await h.frames(page)).find(function (f) { return !f.box; });
  const top = rep.windows.find(function (w) { return w.handle === main.window; });
  const scale = main.width / top.width;
  assert.ok(scale < 1, device.name + ': the window shown smaller to fit, at ' + scale);
  const canvas = {left: main.x, top: main.y};
  const relative = function (w) {
    return {x: w.x - top.x, y: w.y - top.y, width: w.width, height: w.height};
  };
  const byId = function (id) {
    const w = rep.windows.find(function (v) { return 'vantorel-mirror-' + v.handle === id; });
    assert.ok(w, 'the program has the window ' + id);
    return w;
  };
  const controls = [list].concat(['OK', 'NEXT', 'End'].map(function (name) { return tree.one('button', name); }));
  for (const node of controls)
    assertOver(await boxOf(cdp, node), relative(byId(await idOf(cdp, node))), canvas, scale,
               device.name + ': ' + tree.role(node) + ' ' + tree.name(node));
  const rows = byId(await idOf(cdp, list));
  for (let i = 0; i < options.length; i++) {
    const row = relative(rows);
    row.y += (i - rows.topRow) * rows.rowHeight;
    row.height = rows.rowHeight;
    assertOver(await boxOf(cdp, options[i]), row, canvas, scale, device.name + ': option ' + tree.name(options[i]));
  }

  // The last row pressed through the tree is the row the program selects.
  const last = options.length - 1;
  await press(cdp, page, options[last]);
  const selected = byId(await idOf(cdp, list));
  const after = (await report(page)).windows.find(function (w) { return w.handle === selected.handle; });
  assert.deepStrictEqual(after.selected, after.rows.map(function (r, i) { return i === last ? 1 : 0; }),
                         device.name + ': the pressed row alone selected');
  tree = await Tree.read(cdp);
  assert.strictEqual(tree.property(tree.all('option', tree.quiz())[last], 'selected'), true,
                     device.name + ': and said to be');
  await press(cdp, page, tree.one('button', 'NEXT'));
  assert.match((await h.frames(page)).find(function (f) { return !f.box; }).title, /^Vantorel +2\//,
               device.name + ': NEXT pressed through the tree');
  await page.close();
}

async function main() {
  const [site, descriptionsFile] = process.argv.slice(2);
  if (!descriptionsFile) {
    console.error('usage: node mirror_test.js SITE PICTURE_DESCRIPTIONS');
    process.exit(2);
  }
  const descriptions = descriptionsOf(descriptionsFile);
  const server = await h.serve(path.resolve(site));
  const browser = await h.launch();
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vantorel-mirror-'));
  try {
    const page = await h.openSite(browser, server.url);
    const file = path.join(dir, 'programdata.txt');
    fs.writeFileSync(file, questionFile());
    await (await page.$('#question-file')).uploadFile(file);
    await page.waitForFunction(function () { return window.vantorelPage.runs === 2; });
    await h.waitForFrames(page, 1);
    await h.settle(page);
    const cdp = await page.target().createCDPSession();
    await cdp.send('Accessibility.enable');

    let tree = await Tree.read(cdp);
    let list = tree.quiz();
    assert.strictEqual(tree.all('option', list).length, 0, 'no choices before the first NEXT');
    for (const name of ['OK', 'NEXT', 'End']) tree.one('button', name);
    assert.strictEqual(tree.all('alertdialog').length, 0);

    // Folded to its caption, the window offers nothing but its caption's
    // buttons; restored, all of it again.
    await press(cdp, page, tree.one('button', '最小化'));
    tree = await Tree.read(cdp);
    assert.strictEqual(tree.all('listbox').length + tree.all('button').filter(function (n) {
      return ['OK', 'NEXT', 'End'].includes(tree.name(n));
    }).length, 0, 'a minimised window hides its controls');
    await press(cdp, page, tree.one('button', '元に戻す'));
    tree = await Tree.read(cdp);
    list = tree.quiz();

    let misses = 0, unanswered = 0;
    const sounds = [];
    const options = function () {
      return tree.all('option', list).map(function (n) {
        return {node: n, name: tree.name(n), selected: tree.property(n, 'selected') === true,
                mark: tree.description(n)};
      });
    };
    // Selects exactly `names` in the choice list, a press per row to change.
    const select = async function (names) {
      for (const o of options()) {
        if (o.selected === names.includes(o.name)) continue;
        await press(cdp, page, o.node);
        tree = await Tree.read(cdp);
        list = tree.quiz();
        const now = options().find(function (p) { return p.name === o.name; });
        assert.strictEqual(now.selected, !o.selected, o.name + ' toggled by its press');
      }
    };
    const ok = async function (q, chosen) {
      await press(cdp, page, tree.one('button', 'OK'));
      tree = await Tree.read(cdp);
      list = tree.quiz();
      const right = chosen.length === q.right.length && chosen.every(function (c) { return q.right.includes(c); });
      if (!right) misses++;
      sounds.push(right ? 'seikai.wav' : 'miss.wav');
      for (const o of options())
        assert.strictEqual(o.mark, q.right.includes(o.name) ? MARK.right : MARK.wrong, o.name + "'s mark");
      await assertUnseen(page);
    };

    for (let i = 0; i < QUESTIONS.length; i++) {
      const q = QUESTIONS[i];
      await press(cdp, page, tree.one('button', 'NEXT'));
      tree = await Tree.read(cdp);
      list = tree.quiz();
      const label = '問題番号00' + (i + 1) + ' ' + q.text;
      assert.strictEqual(tree.name(list).trim(), label, 'the choice list is labelled by the question');
      assert.strictEqual(tree.property(list, 'multiselectable'), true);
      const said = tree.texts(tree.one('status'));
      assert.strictEqual(said.length, 2, 'the live region says two things: ' + said.join(' | '));
      assert.match(said[0], captionPattern(i + 1, misses), 'the live region says the caption');
      assert.strictEqual(said[1].trim(), label, 'and the new question');
      const choices = options();
      assert.deepStrictEqual(choices.map(function (o) { return o.name; }).sort(),
                             q.right.concat(q.wrong).sort(), 'one option a choice');
      assert.ok(choices.every(function (o) { return !o.selected && !o.mark; }), 'none selected, none marked');
      const images = tree.all('image').filter(function (n) { return tree.name(n).startsWith('図'); });
      assert.deepStrictEqual(images.map(function (n) { return tree.name(n); }),
                             q.picture ? [descriptions[q.picture]] : [], 'the picture, where one shows');

      if (i === 0) {
        await select(q.wrong);  // a wrong answer first, then the right one
        await ok(q, q.wrong);
      }
      if (i < 2) {
        await select(q.right);
        await ok(q, q.right);
      } else {
        unanswered++;
      }
    }
    await press(cdp, page, tree.one('button', 'NEXT'));
    tree = await Tree.read(cdp);
    const box = tree.one('alertdialog', '全問終了しました');
    assert.strictEqual(tree.property(box, 'modal'), true);
    const score = /^問題数 *(\d+) : 誤答数 *(\d+): 無回答数 *(\d+)$/.exec(tree.description(box));
    assert.ok(score, 'the score as the box says it: ' + tree.description(box));
    assert.deepStrictEqual(score.slice(1).map(Number), [QUESTIONS.length, misses, unanswered]);
    for (const name of ['OK', 'NEXT', 'End'])
      assert.strictEqual(tree.property(tree.all('button').find(function (n) {
        return tree.name(n) === name && !tree.below(box).includes(n);
      }), 'disabled'), true, name + ' is disabled under the box');
    await assertUnseen(page);
    assert.deepStrictEqual(await page.evaluate(function () {
      return window.vantorelPage.current().module.vantorelSound.requested.slice();
    }), sounds, 'the sounds of the presses, in order');

    await press(cdp, page, tree.one('button', 'OK', box));
    await page.waitForSelector('#ended:not([hidden])', {timeout: 5000});
    tree = await Tree.read(cdp);
    assert.strictEqual(tree.all('listbox').length + tree.all('alertdialog').length, 0, 'the windows are gone');
    assert.strictEqual(await page.evaluate(function () { return window.vantorelPage.current().exitCode; }), 0);
    console.log('a whole quiz of ' + QUESTIONS.length + ' questions through the accessibility tree');
    await page.close();
    for (const device of VIEWS) {
      await overScaledWindows(browser, server.url, device);
      console.log('on ' + device.name + ', the mirror over the scaled window and pressed through it');
    }
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
    await browser.close();
    await server.close();
  }
}

main().catch(function (e) {
  console.error(e);
  process.exit(1);
});
