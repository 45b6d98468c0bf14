// The page side of the browser layer, run inside the program's module before
// it starts (emscripten's --pre-js). The page hands the module an element,
// Module.desk, to put the windows in; each top-level window becomes a frame
// there: a caption with the window's text and a close box, and a canvas of
// its client area (display.cpp copies the framebuffer into it). Pointer and
// key events wait in a queue until the program takes them (PumpDisplayEvents);
// a program with nothing to do waits on a promise that the next event keeps.
// Sounds are decoded and played with Web Audio (sound.cpp). The numbers it
// shares with the C++ come before it, from sharednumbers.js.

(function () {
  const desk = Module['desk'];
  if (!desk) return;

  // The event kinds (MOUSE_DOWN to ACCESSIBLE_CLICK), Windows' double-click time
  // and rectangle (DOUBLE_CLICK_MS, DOUBLE_CLICK_SIZE) and virtual keys
  // (VK_BACK to VK_F12) are the C++ headers' own, in sharednumbers.js.
  const DOUBLE_CLICK_HALF = DOUBLE_CLICK_SIZE / 2;
  // What one notch of a wheel gives, in the page's pixel and line deltas.
  const NOTCH_PIXELS = 100, NOTCH_LINES = 3;
  // Windows' virtual keys of the keys the program knows, by the key's place
  // on the keyboard (KeyboardEvent.code); letters, digits and F1 to F12 follow.
  const KEYS = {
    Backspace: VK_BACK, Tab: VK_TAB, Enter: VK_RETURN, NumpadEnter: VK_RETURN,
    ShiftLeft: VK_SHIFT, ShiftRight: VK_SHIFT, ControlLeft: VK_CONTROL, ControlRight: VK_CONTROL,
    AltLeft: VK_MENU, AltRight: VK_MENU, Escape: VK_ESCAPE, Space: VK_SPACE,
    PageUp: VK_PRIOR, PageDown: VK_NEXT, End: VK_END, Home: VK_HOME,
    ArrowLeft: VK_LEFT, ArrowUp: VK_UP, ArrowRight: VK_RIGHT, ArrowDown: VK_DOWN,
    Insert: VK_INSERT, Delete: VK_DELETE,
  };

  function virtualKey(code) {
    if (KEYS[code]) return KEYS[code];
    let m = /^Key([A-Z])$/.exec(code);
    if (m) return m[1].charCodeAt(0);
    m = /^Digit([0-9])$/.exec(code);
    if (m) return m[1].charCodeAt(0);
    m = /^F([0-9]+)$/.exec(code);
    if (m && +m[1] >= 1 && +m[1] <= 12) return VK_F1 + (+m[1] - 1);
    return 0;
  }

  const frames = new Map();
  const queue = [];
  let wake = null;
  let lastPress = null;  // {id, x, y, time, clicks}
  let topZ = 1;

  function push(event) {
    // Moves between two takes of the queue: only the last one counts.
    const last = queue[queue.length - 1];
    if (event[0] === MOUSE_MOVE && last && last[0] === MOUSE_MOVE && last[1] === event[1])
      queue.pop();
    queue.push(event);
    if (wake) {
      const w = wake;
      wake = null;
      w();
    }
  }

  // The pointer's place in the frame's client area, in the program's pixels.
  function pointIn(frame, ev) {
    const r = frame.canvas.getBoundingClientRect();
    return [Math.floor((ev.clientX - r.left) * frame.width / r.width),
            Math.floor((ev.clientY - r.top) * frame.height / r.height)];
  }

  // Presses in quick succession on the same place count up, as the
  // desktop's double-click does.
  function clicksOf(id, x, y) {
    const now = performance.now();
    const p = lastPress;
    const near = p && p.id === id && Math.abs(p.x - x) <= DOUBLE_CLICK_HALF &&
                 Math.abs(p.y - y) <= DOUBLE_CLICK_HALF && now - p.time <= DOUBLE_CLICK_MS;
    lastPress = {id: id, x: x, y: y, time: now, clicks: near ? p.clicks + 1 : 1};
    return lastPress.clicks;
  }

  function listen(frame) {
    const c = frame.canvas;
    c.addEventListener('pointerdown', function (ev) {
      if (ev.button !== 0) return;
      ev.preventDefault();
      desk.focus({preventScroll: true});
      if (Module.vantorelSound) Module.vantorelSound.unlock();
      c.setPointerCapture(ev.pointerId);
      const [x, y] = pointIn(frame, ev);
      push([MOUSE_DOWN, frame.id, x, y, clicksOf(frame.id, x, y), 0]);
    });
    c.addEventListener('pointerup', function (ev) {
      if (ev.button !== 0) return;
      const [x, y] = pointIn(frame, ev);
      push([MOUSE_UP, frame.id, x, y, 1, 0]);
    });
    c.addEventListener('pointermove', function (ev) {
      const [x, y] = pointIn(frame, ev);
      push([MOUSE_MOVE, frame.id, x, y, 0, 0]);
    });
    c.addEventListener('pointerleave', function () {
      push([POINTER_LEFT, frame.id, 0, 0, 0, 0]);
    });
    c.addEventListener('wheel', function (ev) {
      ev.preventDefault();
      const step = ev.deltaMode === 1 ? NOTCH_LINES : ev.deltaMode === 2 ? 1 / 3 : NOTCH_PIXELS;
      frame.wheel += ev.deltaY / step;
      const notches = Math.trunc(frame.wheel);
      if (notches === 0) return;
      frame.wheel -= notches;
      const [x, y] = pointIn(frame, ev);
      push([WHEEL, frame.id, x, y, -notches, 0]);  // the program counts away from the user
    }, {passive: false});
    c.addEventListener('contextmenu', function (ev) { ev.preventDefault(); });
    frame.close.addEventListener('click', function () { push([CLOSE, frame.id, 0, 0, 0, 0]); });
    // A minimised frame keeps only its caption on the page; its button or a
    // click on the caption brings the window back.
    if (frame.minimize) {
      frame.minimize.addEventListener('click', function (ev) {
        ev.stopPropagation();
        const minimized = !frame.el.classList.contains('vantorel-minimized');
        setMinimized(frame, minimized);
        push([minimized ? MINIMIZED : RESTORED, frame.id, 0, 0, 0, 0]);
      });
      frame.caption.addEventListener('click', function () {
        if (!frame.el.classList.contains('vantorel-minimized')) return;
        setMinimized(frame, false);
        push([RESTORED, frame.id, 0, 0, 0, 0]);
      });
    }
  }

  // The keys held down in the quiz, released for it when the focus leaves.
  const held = new Set();

  function keyEvent(kind) {
    return function (ev) {
      const vk = virtualKey(ev.code);
      if (!vk) return;
      // The program takes the key; the browser keeps its function keys (F5
      // reloads, F6 leaves the page for the address bar, F11, F12), which the
      // quiz has no use for, and Tab, by which a keyboard reaches the rest of
      // the page and comes back (the quiz moves no focus with it); it loses
      // the rest (scrolling).
      if ((vk < VK_F1 || vk > VK_F12) && vk !== VK_TAB) ev.preventDefault();
      if (kind === KEY_DOWN) held.add(vk);
      else held.delete(vk);
      push([kind, 0, vk, ev.repeat ? 1 : 0, ev.altKey ? 1 : 0, 0]);  // Alt marks the key message
    };
  }
  desk.tabIndex = 0;
  desk.addEventListener('keydown', keyEvent(KEY_DOWN));
  desk.addEventListener('keyup', keyEvent(KEY_UP));
  // Shift of Shift+Tab, or Tab itself, is let go elsewhere on the page.
  desk.addEventListener('focusout', function (ev) {
    if (desk.contains(ev.relatedTarget)) return;
    for (const vk of held) push([KEY_UP, 0, vk, 0, 0, 0]);
    held.clear();
  });

  function setMinimized(frame, minimized) {
    frame.el.classList.toggle('vantorel-minimized', minimized);
    frame.minimize.textContent = minimized ? '□' : '_';
    frame.minimize.setAttribute('aria-label', minimized ? '元に戻す' : '最小化');
  }

  // A canvas whose corner lies on a fraction of a device pixel is resampled
  // by the browser, and every pixel of it blurs; so a box is centred in the
  // page's view with whole device pixels, and a main window, which stands in
  // the page's flow, is shifted by the fraction its place there has.
  function place(frame) {
    if (frame.el.hidden) return;
    const ratio = window.devicePixelRatio || 1;
    const el = frame.el;
    if (frame.owner) {
      const view = document.documentElement;
      el.style.left = Math.max(0, Math.floor((view.clientWidth - el.offsetWidth) / 2)) + 'px';
      el.style.top = Math.max(0, Math.floor((view.clientHeight - el.offsetHeight) / 2)) + 'px';
    } else {
      el.style.left = el.style.top = '';
    }
    const r = frame.canvas.getBoundingClientRect();
    const dx = Math.round(r.left * ratio) / ratio - r.left;
    const dy = Math.round(r.top * ratio) / ratio - r.top;
    if (dx) el.style.left = ((parseFloat(el.style.left) || 0) + dx) + 'px';
    if (dy) el.style.top = ((parseFloat(el.style.top) || 0) + dy) + 'px';
  }
  function placeAll() {
    for (const frame of frames.values()) place(frame);
  }
  window.addEventListener('resize', placeAll);

  function sizeCanvas(frame, width, height, scale) {
    frame.width = Math.max(width, 1);
    frame.height = Math.max(height, 1);
    frame.canvas.width = frame.width * scale;
    frame.canvas.height = frame.height * scale;
    frame.canvas.style.width = frame.width + 'px';
    frame.canvas.style.height = frame.height + 'px';
  }

  Module.vantorelFrames = {
    create: function (id, title, width, height, scale, ownerId, minimizeBox) {
      const el = document.createElement('div');
      el.className = ownerId ? 'vantorel-frame vantorel-box' : 'vantorel-frame vantorel-main';
      el.hidden = true;
      el.dataset.window = String(id);
      const caption = document.createElement('div');
      caption.className = 'vantorel-caption';
      const text = document.createElement('span');
      text.className = 'vantorel-title';
      text.textContent = title;
      const close = document.createElement('button');
      close.className = 'vantorel-close';
      close.type = 'button';
      close.tabIndex = -1;
      close.setAttribute('aria-label', '閉じる');
      close.textContent = '×';
      let minimize = null;
      if (minimizeBox) {
        minimize = document.createElement('button');
        minimize.className = 'vantorel-minimize';
        minimize.type = 'button';
        minimize.tabIndex = -1;
        caption.append(text, minimize, close);
      } else {
        caption.append(text, close);
      }
      const canvas = document.createElement('canvas');
      el.append(caption, canvas);
      const frame = {id: id, el: el, caption: caption, title: text, close: close, minimize: minimize,
                     canvas: canvas,
                     ctx: canvas.getContext('2d'), owner: ownerId, width: 0, height: 0, wheel: 0};
      sizeCanvas(frame, width, height, scale);
      if (minimize) setMinimized(frame, false);
      frames.set(id, frame);
      listen(frame);
      desk.appendChild(el);
      // The page's mirror of the window for screen readers (web/mirror.js),
      // whose clicks take the pointer's way into the program.
      if (Module.vantorelMirror) {
        Module.vantorelMirror.attach(id, el, text, canvas, function (control, row) {
          if (Module.vantorelSound) Module.vantorelSound.unlock();
          push([ACCESSIBLE_CLICK, id, control, row, 0, 0]);
        });
      }
    },
    destroy: function (id) {
      const f = frames.get(id);
      if (!f) return;
      f.el.remove();
      frames.delete(id);
    },
    resize: function (id, width, height, scale) {
      const f = frames.get(id);
      if (!f) return;
      sizeCanvas(f, width, height, scale);
      place(f);
    },
    show: function (id, show) {
      const f = frames.get(id);
      if (!f) return;
      f.el.hidden = !show;
      if (show) {
        place(f);
        f.el.style.zIndex = String(++topZ);
        push([EXPOSE, id, 0, 0, 0, 0]);
      }
    },
    minimize: function (id, minimized) {
      const f = frames.get(id);
      if (f && f.minimize) setMinimized(f, minimized);
    },
    raise: function (id) {
      const f = frames.get(id);
      if (f) f.el.style.zIndex = String(++topZ);
    },
    setTitle: function (id, title) {
      const f = frames.get(id);
      if (f) f.title.textContent = title;
    },
    setEnabled: function (id, enabled) {
      const f = frames.get(id);
      if (!f) return;
      f.el.classList.toggle('vantorel-disabled', !enabled);
      f.close.disabled = !enabled;
    },
    origin: function (id) {
      const f = frames.get(id);
      if (!f) return {x: 0, y: 0};
      const r = f.canvas.getBoundingClientRect();
      return {x: Math.round(r.left + window.scrollX), y: Math.round(r.top + window.scrollY)};
    },
    // Copies a w x h rectangle at (x, y) of a framebuffer (0x00RRGGBB in
    // `heap` from `index`, `width` pixels a row) to the frame's canvas, each
    // pixel a square of scale x scale.
    present: function (id, heap, index, width, x, y, w, h, scale) {
      const f = frames.get(id);
      if (!f || w <= 0 || h <= 0) return;
      const image = f.ctx.createImageData(w * scale, h * scale);
      const out = new Uint32Array(image.data.buffer);
      const outWidth = w * scale;
      for (let row = 0; row < h; row++) {
        const from = index + (y + row) * width + x;
        for (let col = 0; col < w; col++) {
          const p = heap[from + col];
          const rgba = 0xFF000000 | ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
          for (let dy = 0; dy < scale; dy++) {
            const at = (row * scale + dy) * outWidth + col * scale;
            for (let dx = 0; dx < scale; dx++) out[at + dx] = rgba;
          }
        }
      }
      f.ctx.putImageData(image, x * scale, y * scale);
      // The program's first frame on the page, for the page's benchmark.
      if (Module.vantorelFirstFrame === undefined) Module.vantorelFirstFrame = performance.now();
    },
    // What the canvas shows at (x, y) of its pixels, 0x00RRGGBB, or
    // 0xFF000000 outside it.
    pixel: function (id, x, y) {
      const f = frames.get(id);
      if (!f || x < 0 || y < 0 || x >= f.canvas.width || y >= f.canvas.height) return 0xFF000000 | 0;
      const d = f.ctx.getImageData(x, y, 1, 1).data;
      return (d[0] << 16) | (d[1] << 8) | d[2];
    },
    take: function () { return queue.shift(); },
    // True while the program waits for input with none queued.
    idle: function () { return wake !== null && queue.length === 0; },
    wait: function () {
      if (queue.length) return Promise.resolve();
      return new Promise(function (resolve) { wake = resolve; });
    },
  };

  // The sound that plays is cut off by the next, as PlaySoundA with
  // SND_ASYNC does. The page's audio starts at the learner's first press.
  Module.vantorelSound = {
    context: null,
    source: null,
    current: null,
    // For the page's tests, the last names given to PlaySoundA and the last
    // sounds that started playing (a few, so memory stays flat however long
    // the learner plays).
    requested: [],
    played: [],
    note: function (list, name) {
      list.push(name);
      if (list.length > 100) list.shift();
    },
    unlock: function () {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!this.context && Context) this.context = new Context();
      if (this.context && this.context.state === 'suspended') this.context.resume();
    },
    play: function (name, bytes) {
      this.unlock();
      const ctx = this.context;
      if (!ctx) return 0;
      this.stop();
      const token = {};
      this.current = token;
      const self = this;
      ctx.decodeAudioData(bytes.buffer).then(function (buffer) {
        if (self.current !== token) return;
        const source = ctx.createBufferSource();
        source.buffer = buffer;
        source.connect(ctx.destination);
        source.start();
        self.source = source;
        self.note(self.played, name);
      }, function () {});
      return 1;
    },
    stop: function () {
      this.current = null;
      if (this.source) {
        try { this.source.stop(); } catch (e) {}
        this.source = null;
      }
    },
  };
})();
