// The quiz's page: it loads the bundled sample, the sounds and the font,
// then runs the program (vantorel.js, a module factory) with them in its
// file system: the question file as programdata.txt and the two sounds in
// the folder the program starts in, the font where the layer looks for it.
// Each run is a new instance of the module in a fresh part of the page, so a
// new run never sees what the last one left. The learner's own question
// file (picker or drop) starts a new run; their own sounds replace the
// bundled ones at once. When the program ends the page offers to start again.
'use strict';

(function () {
  // The sounds' names, the font's place and the question file's name (run)
  // are the program's own: the test web_page_facts holds them equal.
  const SAMPLE = 'sample/programdata.txt';
  const SOUNDS = {right: 'seikai.wav', wrong: 'miss.wav'};
  const FONT = 'fonts/ipag.ttf';
  const FONT_PATH = '/fonts/ipag.ttf';  // where platform/web/fontlookup.cpp reads it
  const RUN_FOLDER = '/quiz';

  const status = document.getElementById('status');
  const desks = document.getElementById('desks');
  const ended = document.getElementById('ended');
  const questionName = document.getElementById('question-name');

  async function fetchBytes(url) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': ' + response.status);
    return new Uint8Array(await response.arrayBuffer());
  }

  async function fileBytes(file) {
    return new Uint8Array(await file.arrayBuffer());
  }

  const bundled = {question: null, sounds: {}, font: null};
  const chosen = {question: null, sounds: {}};
  let wasm = null;      // the compiled program, instantiated once a run
  let current = null;   // {module, desk, ended, exitCode}
  const page = window.vantorelPage = {runs: 0, current: function () { return current; }};

  async function loadBundled() {
    const [question, right, wrong, font] = await Promise.all([
      fetchBytes(SAMPLE), fetchBytes('sample/' + SOUNDS.right), fetchBytes('sample/' + SOUNDS.wrong),
      fetchBytes(FONT)]);
    bundled.question = question;
    bundled.sounds[SOUNDS.right] = right;
    bundled.sounds[SOUNDS.wrong] = wrong;
    bundled.font = font;
  }

  function soundOf(name) {
    return chosen.sounds[name] || bundled.sounds[name];
  }

  function question() {
    return chosen.question || bundled.question;
  }

  // A new run: the last one's windows go with its part of the page.
  // `prepare`, for tests, is called with the run's file system before the
  // program starts.
  async function run(questionBytes, prepare) {
    if (current) current.desk.remove();
    ended.hidden = true;
    const desk = document.createElement('div');
    desks.appendChild(desk);
    const state = {module: null, desk: desk, ended: false, exitCode: null};
    current = state;
    page.runs++;
    const options = {
      desk: desk,
      instantiateWasm: function (imports, receive) {
        WebAssembly.instantiate(wasm, imports).then(function (instance) { receive(instance); });
        return {};
      },
      preRun: [function () {
        const FS = options.FS;
        FS.mkdir('/fonts');
        FS.writeFile(FONT_PATH, bundled.font);
        FS.mkdir(RUN_FOLDER);
        FS.chdir(RUN_FOLDER);
        if (questionBytes) FS.writeFile('programdata.txt', questionBytes);
        for (const name of Object.values(SOUNDS)) FS.writeFile(name, soundOf(name));
        if (prepare) prepare(FS);
      }],
      onProgramEnd: function (code) {
        state.ended = true;
        state.exitCode = code;
        // A program that ends without destroying its windows (the open
        // error's box dismissed) leaves nothing behind on the page.
        desk.replaceChildren();
        if (current === state) {
          ended.hidden = false;
          document.getElementById('again').focus();
        }
      },
      print: function (text) { console.log(text); },
      printErr: function (text) { console.warn(text); },
    };
    state.module = await createVantorel(options);
    desk.focus({preventScroll: true});
  }
  page.run = run;
  page.restart = function () { return run(question()); };

  // The learner's sound goes into the running program's folder too, since
  // the program reads a sound's file each time it plays it.
  function useSound(name, bytes) {
    if (bytes) chosen.sounds[name] = bytes;
    else delete chosen.sounds[name];
    if (current && current.module && !current.ended)
      current.module.FS.writeFile(RUN_FOLDER + '/' + name, soundOf(name));
  }

  async function useQuestionFile(file) {
    chosen.question = await fileBytes(file);
    questionName.textContent = file.name + ' を使っています。/ Using ' + file.name + '.';
    await run(chosen.question);
  }

  // A dropped WAV named as one of the sounds replaces that sound; any other
  // file is a question file.
  async function useDropped(file) {
    const name = file.name.toLowerCase();
    if (name === SOUNDS.right || name === SOUNDS.wrong) useSound(name, await fileBytes(file));
    else await useQuestionFile(file);
  }

  function wire() {
    document.getElementById('again').addEventListener('click', page.restart);
    document.getElementById('question-file').addEventListener('change', function (ev) {
      if (ev.target.files.length) useQuestionFile(ev.target.files[0]);
    });
    document.getElementById('use-sample').addEventListener('click', function () {
      chosen.question = null;
      questionName.textContent = '付属の問題を使っています。/ Using the bundled sample.';
      run(bundled.question);
    });
    const soundPickers = {'sound-right': SOUNDS.right, 'sound-wrong': SOUNDS.wrong};
    for (const id of Object.keys(soundPickers)) {
      document.getElementById(id).addEventListener('change', async function (ev) {
        if (ev.target.files.length) useSound(soundPickers[id], await fileBytes(ev.target.files[0]));
      });
    }
    document.getElementById('bundled-sounds').addEventListener('click', function () {
      for (const id of Object.keys(soundPickers)) {
        document.getElementById(id).value = '';
        useSound(soundPickers[id], null);
      }
    });
    document.addEventListener('dragover', function (ev) {
      ev.preventDefault();
      document.body.classList.add('dragging');
    });
    document.addEventListener('dragleave', function () { document.body.classList.remove('dragging'); });
    document.addEventListener('drop', async function (ev) {
      ev.preventDefault();
      document.body.classList.remove('dragging');
      const files = Array.from(ev.dataTransfer.files);
      // Sounds first, so that a question file dropped with them runs with them.
      files.sort(function (a, b) { return (b.name.endsWith('.wav') ? 1 : 0) - (a.name.endsWith('.wav') ? 1 : 0); });
      for (const file of files) await useDropped(file);
    });
  }

  // Compiled while it downloads where the server says it is WebAssembly;
  // some static hosts do not, and then it is compiled once it is all there.
  async function compileProgram() {
    if (WebAssembly.compileStreaming) {
      try {
        return await WebAssembly.compileStreaming(fetch('vantorel.wasm'));
      } catch (e) {}
    }
    return WebAssembly.compile(await fetchBytes('vantorel.wasm'));
  }

  async function start() {
    try {
      const [compiled] = await Promise.all([compileProgram(), loadBundled()]);
      wasm = compiled;
    } catch (e) {
      status.textContent = '読み込めませんでした / Could not load: ' + e.message;
      return;
    }
    status.textContent = '';
    wire();
    await run(bundled.question);
  }

  start();
})();
