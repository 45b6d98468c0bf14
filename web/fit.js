// The quiz's windows fitted to the page's view: the layer that holds every
// window's frame (#desks) is scaled as a whole, so that the main window and
// any box over it are wholly on screen at any size, orientation and zoom.
//
// The scale is chosen in device pixels per program pixel. A whole number of
// them keeps every program pixel a sharp square (the canvases are drawn
// without smoothing then); the largest whole number that fits is taken, up
// to the program's own size at the page's zoom, unless it would lose more
// than a quarter of the size that fits (a phone held upright), when the
// largest size that fits is taken as it is and the canvases are smoothed.
// Whatever the scale, windowframes.js keeps each canvas's corner on a whole
// device pixel; it places the frames again after each fit.
'use strict';

(function () {
  // Below this share of what fits, a whole factor gives way to the exact fit.
  const WHOLE_AT_LEAST = 0.75;
  // Room kept between the windows and the view's edges, in CSS pixels.
  const MARGIN = 4;

  const layer = document.getElementById('desks');
  const holder = document.getElementById('fit');
  const hint = document.getElementById('turn-hint');
  if (!layer || !holder) return;

  // The size of the frames as laid out at scale 1: the main window in the
  // page's flow, a box anywhere over the view.
  function naturalSize() {
    let width = 0, height = 0, main = null;
    for (const frame of layer.querySelectorAll('.vantorel-frame')) {
      if (frame.hidden) continue;
      width = Math.max(width, frame.offsetWidth);
      height = Math.max(height, frame.offsetHeight);
      if (frame.classList.contains('vantorel-main')) main = frame;
    }
    return {width: width, height: height,
            mainWidth: main ? main.offsetWidth : 0, mainHeight: main ? main.offsetHeight : 0};
  }

  // Device pixels per program pixel: see the top of this file.
  function devicePixelsPerPixel(fits, ratio) {
    const largest = Math.min(fits, ratio);
    const whole = Math.floor(Math.min(fits, Math.max(1, Math.round(ratio))));
    if (whole >= 1 && whole >= WHOLE_AT_LEAST * largest) return whole;
    return largest;
  }

  // Null for a view with no room at all: Chromium shrinks the view to a
  // pixel for a moment while it captures the page beyond its view, and a
  // collapsed frame has none either; the last fit stands then.
  function scaleFor(size) {
    const view = document.documentElement;
    const ratio = window.devicePixelRatio || 1;
    // As wide as the view less the page's margin on both sides, so the
    // window stays centred in what the learner sees; as high as the view.
    const left = holder.getBoundingClientRect().left + window.scrollX;
    const width = view.clientWidth - 2 * Math.max(left, MARGIN);
    const height = view.clientHeight - 2 * MARGIN;
    if (width < 1 || height < 1) return null;
    const fits = ratio * Math.min(width / size.width, height / size.height);
    const device = devicePixelsPerPixel(fits, ratio);
    return {scale: device / ratio, whole: device === Math.round(device)};
  }

  // Whether the layer is wholly inside the view.
  function inView() {
    const r = holder.getBoundingClientRect();
    const view = document.documentElement;
    return r.top >= 0 && r.left >= 0 && r.bottom <= view.clientHeight && r.right <= view.clientWidth;
  }

  // `bringIntoView`: scroll the page so the windows are on screen, when they
  // have just appeared or the view has changed its size.
  function refit(bringIntoView) {
    const size = naturalSize();
    if (!size.width || !size.height) {
      holder.style.width = holder.style.height = '';
      return;
    }
    const chosen = scaleFor(size);
    if (!chosen) return;
    layer.style.transform = 'scale(' + chosen.scale + ')';
    layer.classList.toggle('vantorel-smoothed', !chosen.whole);
    holder.style.width = size.mainWidth * chosen.scale + 'px';
    holder.style.height = size.mainHeight * chosen.scale + 'px';
    if (hint) {
      const upright = window.matchMedia('(orientation: portrait)').matches;
      hint.hidden = !(upright && !chosen.whole && window.matchMedia('(pointer: coarse)').matches);
    }
    if (bringIntoView && !inView()) holder.scrollIntoView({block: 'start', inline: 'nearest'});
    window.dispatchEvent(new Event('vantorel-fitted'));
  }

  // The view's size, the orientation and the zoom (which changes the device
  // pixel ratio) change a run's fit; so does a frame that appears, goes or
  // changes its size. A pinch on a phone changes none of these: the learner
  // zooms the page, not the quiz.
  let pending = 0, viewChanged = false;
  function later(view) {
    viewChanged = viewChanged || view;
    if (pending) return;
    pending = requestAnimationFrame(function () {
      pending = 0;
      const bring = viewChanged;
      viewChanged = false;
      refit(bring);
    });
  }
  window.addEventListener('resize', function () { later(true); });
  window.addEventListener('orientationchange', function () { later(true); });
  function watchRatio() {
    const query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    query.addEventListener('change', function () {
      later(true);
      watchRatio();
    }, {once: true});
  }
  watchRatio();
  const sizes = new ResizeObserver(function () { later(false); });
  new MutationObserver(function (changes) {
    let appeared = false;
    for (const c of changes) {
      for (const node of c.addedNodes)
        if (node.nodeType === 1 && node.classList.contains('vantorel-frame')) sizes.observe(node);
      if (c.type === 'attributes' && !c.target.hidden && c.target.classList.contains('vantorel-main'))
        appeared = true;
    }
    later(appeared);
  }).observe(layer, {childList: true, subtree: true, attributes: true, attributeFilter: ['hidden']});
})();
