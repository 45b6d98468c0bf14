// The quiz's windows for screen readers: each window the program shows gets,
// inside its frame on the page, a layer of elements over its canvas, one a
// control, where the control is drawn. They are never painted (the layer is
// fully transparent and lets the pointer through to the canvas), so the
// canvas shows what it showed. The program tells the mirror what changes,
// from the same reports of its windows that the Linux build's screen-reader
// bridge hears (platform/web/mirror.cpp); a screen reader's click on a
// mirrored control goes back into the program as a pointer's click at that
// control. What a screen reader finds:
// - a list as a listbox (multiselectable where the list is), one option a
//   row with its selection, labelled by the text box just above it; a
//   narrower list level beside it holds the marks of its rows, each option
//   described by its mark in words, and is itself left out;
// - buttons as buttons, text boxes as text, a picture the program drew and
//   the controls leave to be seen as an image with its description;
// - a message box as a modal alert dialog named by its title, its text
//   the dialog's description;
// - a live region that says each new caption of a window and each new text
//   of a list's label (the question), and a message box's text as it opens.
// The program keeps no tab stops, so no mirrored control is one.
'use strict';

(function () {
  // Japanese speech reads ○ and × as "まる" and "ばつ"; what they mean
  // beside a choice is said instead.
  const MARK_WORDS = {'○': '正解', '×': '不正解'};
  // How far apart a label and its list, or a list and its marks, may lie.
  const NEAR = 8;

  function px(n) { return n + 'px'; }

  function overlap(a0, a1, b0, b1) { return Math.max(a0, b0) < Math.min(a1, b1); }

  // Whether controls leave at least half of a rectangle to be seen (a
  // picture the lists cover but for a sliver is no picture to a learner);
  // counted on a grid of points a few pixels apart.
  function mostlyUncovered(r, controls) {
    const STEP = 4;
    let seen = 0, all = 0;
    for (let y = r.y + STEP / 2; y < r.y + r.height; y += STEP)
      for (let x = r.x + STEP / 2; x < r.x + r.width; x += STEP) {
        all++;
        if (!controls.some(function (n) {
          return x >= n.rect.x && x < n.rect.x + n.rect.width && y >= n.rect.y && y < n.rect.y + n.rect.height;
        })) seen++;
      }
    return all > 0 && 2 * seen >= all;
  }

  // `descriptions`: each picture's description by its resource name.
  function Mirror(descriptions) {
    this.descriptions = descriptions || {};
    this.nodes = new Map();
  }

  Mirror.prototype.elementId = function (id, part) {
    return 'vantorel-mirror-' + id + (part ? '-' + part : '');
  };

  // `rowHeight`: a list row's, as the program draws it.
  Mirror.prototype.created = function (id, parent, top, kind, multiple, rowHeight) {
    const node = {id: id, parent: parent, top: top, kind: kind, rowHeight: rowHeight,
                  text: null,
                  rect: {x: 0, y: 0, width: 0, height: 0}, shown: false,
                  rows: [], topRow: 0, el: null};
    this.nodes.set(id, node);
    const el = document.createElement('div');
    el.id = this.elementId(id);
    node.el = el;
    if (kind === 'window' || kind === 'box') {
      el.className = 'vantorel-mirror';
      el.style.cssText = 'position:absolute;left:0;bottom:0;opacity:0;pointer-events:none;' +
                         'overflow:hidden;user-select:none;';
      node.live = document.createElement('div');
      node.live.setAttribute('role', kind === 'box' ? 'alert' : 'status');
      node.live.setAttribute('aria-live', kind === 'box' ? 'assertive' : 'polite');
      node.marks = document.createElement('div');
      node.marks.hidden = true;
      node.picture = null;
      node.pending = [];
      el.append(node.live, node.marks);
      if (kind === 'box') {
        node.boxText = document.createElement('div');
        node.boxText.id = this.elementId(id, 'text');
        node.boxText.style.cssText = 'position:absolute;left:0;top:0;white-space:pre-wrap;';
        el.append(node.boxText);
      }
      return;
    }
    el.style.cssText = 'position:absolute;margin:0;outline:none;overflow:hidden;' +
                       'white-space:pre-wrap;font-size:16px;line-height:18px;';
    const self = this;
    if (kind === 'button') {
      el.setAttribute('role', 'button');
      el.tabIndex = -1;
      el.addEventListener('click', function (ev) {
        ev.preventDefault();
        self.act(node, -1);
      });
    } else if (kind === 'list') {
      el.setAttribute('role', 'listbox');
      if (multiple) el.setAttribute('aria-multiselectable', 'true');
    }
    const owner = this.nodes.get(top);
    if (owner) owner.el.append(el);
  };

  // The frame windowframes.js made for a top-level window: the layer goes
  // over its canvas; `act(control, row)` clicks in the program.
  Mirror.prototype.attach = function (id, frame, title, canvas, act) {
    const node = this.nodes.get(id);
    if (!node) return;
    node.frame = frame;
    node.act = act;
    if (node.kind === 'box') {
      title.id = this.elementId(id, 'title');
      frame.setAttribute('role', 'alertdialog');
      frame.setAttribute('aria-modal', 'true');
      frame.setAttribute('aria-labelledby', title.id);
      frame.setAttribute('aria-describedby', node.boxText.id);
    }
    canvas.after(node.el);
  };

  Mirror.prototype.act = function (node, row) {
    const top = this.nodes.get(node.top);
    if (top && top.act) top.act(node.id, row);
  };

  Mirror.prototype.destroyed = function (id) {
    const node = this.nodes.get(id);
    if (!node) return;
    // A screen reader's focus on a mirrored control that goes is given back
    // to the quiz's part of the page, where the keys reach the program.
    const focus = document.activeElement;
    if (focus && node.el.contains(focus) && node.frame && node.frame.parentElement)
      node.frame.parentElement.focus({preventScroll: true});
    node.el.remove();
    this.nodes.delete(id);
    for (const [other, n] of this.nodes)
      if (n.parent === id) this.destroyed(other);
    const top = this.nodes.get(node.top);
    if (top && top !== node) this.tie(top);
  };

  Mirror.prototype.shown = function (id, shown) {
    const node = this.nodes.get(id);
    if (!node) return;
    node.shown = shown;
    node.el.hidden = !shown;
    const top = this.nodes.get(node.top);
    if (top) this.tie(top);
  };

  Mirror.prototype.enabled = function (id, enabled) {
    const node = this.nodes.get(id);
    if (!node) return;
    if (node.kind === 'window' || node.kind === 'box') return;
    if (enabled) node.el.removeAttribute('aria-disabled');
    else node.el.setAttribute('aria-disabled', 'true');
  };

  Mirror.prototype.place = function (id, x, y, width, height) {
    const node = this.nodes.get(id);
    if (!node) return;
    node.rect = {x: x, y: y, width: width, height: height};
    if (node.kind !== 'window' && node.kind !== 'box') {
      node.el.style.left = px(x);
      node.el.style.top = px(y);
    }
    node.el.style.width = px(width);
    node.el.style.height = px(height);
    const top = this.nodes.get(node.top);
    if (top) this.tie(top);
  };

  Mirror.prototype.text = function (id, text) {
    const node = this.nodes.get(id);
    if (!node) return;
    const first = node.text === null;
    node.text = text;
    if (node.kind === 'window' || node.kind === 'box') {
      if (!first && text) this.announce(node, text);
      return;
    }
    if (node.kind === 'list') return;
    node.el.textContent = text;
    // The question: the text a list is labelled by.
    if (!first && text && this.labelled(node)) this.announce(this.nodes.get(node.top), text);
  };

  Mirror.prototype.boxText = function (id, text) {
    const node = this.nodes.get(id);
    if (!node || !node.boxText) return;
    node.boxText.textContent = text;
    node.boxText.style.width = node.el.style.width;
    this.announce(node, text);
  };

  Mirror.prototype.rowAdded = function (id, row, text) {
    const node = this.nodes.get(id);
    if (!node || node.kind !== 'list') return;
    let option = node.rows[row];
    if (!option) {
      option = document.createElement('div');
      option.setAttribute('role', 'option');
      option.setAttribute('aria-selected', 'false');
      option.tabIndex = -1;
      option.style.cssText = 'position:absolute;left:0;right:0;height:' + px(node.rowHeight) +
                             ';outline:none;white-space:pre;overflow:hidden;';
      const self = this;
      option.addEventListener('click', function (ev) {
        ev.preventDefault();
        self.act(node, node.rows.indexOf(option));
      });
      node.rows[row] = option;
      node.el.append(option);
    }
    option.textContent = text;
    this.placeRows(node);
    this.tie(this.nodes.get(node.top));
  };

  Mirror.prototype.rowsRemoved = function (id) {
    const node = this.nodes.get(id);
    if (!node || node.kind !== 'list') return;
    for (const option of node.rows) option.remove();
    node.rows = [];
    node.topRow = 0;
    this.tie(this.nodes.get(node.top));
  };

  Mirror.prototype.selected = function (id, row, selected) {
    const node = this.nodes.get(id);
    if (node && node.rows[row]) node.rows[row].setAttribute('aria-selected', String(selected));
  };

  Mirror.prototype.topRow = function (id, row) {
    const node = this.nodes.get(id);
    if (!node || node.topRow === row) return;
    node.topRow = row;
    this.placeRows(node);
  };

  Mirror.prototype.placeRows = function (node) {
    node.rows.forEach(function (option, i) { option.style.top = px((i - node.topRow) * node.rowHeight); });
  };

  // A picture drawn in a window (name and place on its client area).
  Mirror.prototype.picture = function (id, name, x, y, width, height) {
    const node = this.nodes.get(id);
    if (!node || node.kind !== 'window') return;
    if (!node.picture) {
      node.picture = document.createElement('div');
      node.picture.setAttribute('role', 'img');
      node.picture.style.cssText = 'position:absolute;margin:0;';
      node.el.append(node.picture);
    }
    const p = node.picture;
    p.dataset.name = name;
    p.setAttribute('aria-label', this.descriptions[name] || name);
    p.style.left = px(x);
    p.style.top = px(y);
    p.style.width = px(width);
    p.style.height = px(height);
    node.pictureRect = {x: x, y: y, width: width, height: height};
    this.tie(node);
  };

  // Said once the program has made all of this step's changes.
  Mirror.prototype.announce = function (top, text) {
    if (!top || !top.live) return;
    top.pending.push(text);
    if (top.pending.length > 1) return;
    queueMicrotask(function () {
      top.live.replaceChildren.apply(top.live, top.pending.map(function (piece) {
        const line = document.createElement('div');
        line.textContent = piece;
        return line;
      }));
      top.pending = [];
    });
  };

  Mirror.prototype.childrenOf = function (top) {
    const out = [];
    for (const n of this.nodes.values()) if (n.top === top.id && n !== top) out.push(n);
    return out;
  };

  // The text box just above a list, over the same columns.
  Mirror.prototype.labelOf = function (list) {
    let best = null, bestGap = NEAR + 1;
    for (const n of this.childrenOf(this.nodes.get(list.top))) {
      if (n.kind !== 'text' || n.parent !== list.parent) continue;
      const gap = list.rect.y - (n.rect.y + n.rect.height);
      if (gap < 0 || gap >= bestGap) continue;
      if (!overlap(n.rect.x, n.rect.x + n.rect.width, list.rect.x, list.rect.x + list.rect.width)) continue;
      best = n;
      bestGap = gap;
    }
    return best;
  };

  Mirror.prototype.labelled = function (text) {
    const self = this;
    return this.childrenOf(this.nodes.get(text.top)).some(function (n) {
      return n.kind === 'list' && self.labelOf(n) === text;
    });
  };

  // The narrower list level beside a list, whose rows mark its rows.
  Mirror.prototype.marksOf = function (list, siblings) {
    for (const m of siblings) {
      if (m === list || m.kind !== 'list' || m.parent !== list.parent || m.rect.y !== list.rect.y) continue;
      if (m.rect.width >= list.rect.width) continue;
      const gap = m.rect.x + m.rect.width <= list.rect.x ? list.rect.x - (m.rect.x + m.rect.width)
                                                         : m.rect.x - (list.rect.x + list.rect.width);
      if (gap >= 0 && gap <= NEAR) return m;
    }
    return null;
  };

  // Labels, marks, the picture's showing and the reading order, worked out
  // again from the layout once the program has made all of a step's changes.
  Mirror.prototype.tie = function (top) {
    if (!top || !top.marks || top.tieQueued) return;
    top.tieQueued = true;
    const self = this;
    queueMicrotask(function () {
      top.tieQueued = false;
      if (self.nodes.get(top.id) === top) self.tieNow(top);
    });
  };

  Mirror.prototype.tieNow = function (top) {
    const children = this.childrenOf(top);
    const markLists = new Set();
    let marksText = [];
    for (const list of children) {
      if (list.kind !== 'list') continue;
      const label = this.labelOf(list);
      if (label) list.el.setAttribute('aria-labelledby', label.el.id);
      else list.el.removeAttribute('aria-labelledby');
      const marks = this.marksOf(list, children);
      if (marks) markLists.add(marks);
      list.rows.forEach(function (option, i) {
        const mark = marks && marks.rows[i] ? marks.rows[i].textContent : '';
        if (!mark) {
          option.removeAttribute('aria-describedby');
          return;
        }
        const id = option.parentElement.id + '-mark-' + i;
        marksText.push({id: id, text: MARK_WORDS[mark] || mark});
        option.setAttribute('aria-describedby', id);
      });
    }
    top.marks.replaceChildren.apply(top.marks, marksText.map(function (m) {
      const span = document.createElement('span');
      span.id = m.id;
      span.textContent = m.text;
      return span;
    }));
    for (const list of children)
      if (list.kind === 'list') list.el.setAttribute('aria-hidden', String(markLists.has(list)));
    if (top.picture) {
      const over = children.filter(function (n) { return n.shown && n.parent === top.id; });
      top.picture.hidden = !top.picture.dataset.name || !mostlyUncovered(top.pictureRect, over);
    }
    // Read in columns, left to right, each from the top: the question, the
    // choices and the picture below them, then the buttons.
    const placed = children.map(function (n) { return {el: n.el, rect: n.rect}; });
    if (top.picture) placed.push({el: top.picture, rect: top.pictureRect});
    placed.sort(function (a, b) { return a.rect.x - b.rect.x || a.rect.y - b.rect.y; });
    const want = placed.map(function (p) { return p.el; });
    const have = Array.from(top.el.children).filter(function (c) { return want.includes(c); });
    if (want.some(function (el, i) { return have[i] !== el; }))
      for (const el of want) top.el.append(el);
  };

  window.VantorelMirror = Mirror;
})();
