// The quiz's page: it loads the bundled sample, the sounds and the font,
// then runs the program (vantorel.js, a module factory) with them in its
// file system: the question file as programdata.txt and the two sounds in
// the folder the program starts in, the font where the layer looks for it.
// Each run is a new instance of the module in a fresh part of the page, so a
// new run never sees what the last one left. The learner's own question
// file (picker or drop) starts a new run; their own sounds replace the
// bundled ones at once. When the program ends the page offers to start again.
// A question file the quiz could make nothing of (a folder, an unreadable,
// empty or binary file, or one saved in UTF-8 or UTF-16) starts nothing: the
// page says why, in its own words.
'use strict';

(function () {
  // The sounds' names, the font's place and the question file's name (run)
  // are the program's own: the test web_page_facts holds them equal.
  const SAMPLE = 'sample/programdata.txt';
  const SOUNDS = {right: 'seikai.wav', wrong: 'miss.wav'};
  const FONT = 'fonts/ipag.ttf';
  const FONT_PATH = '/fonts/ipag.ttf';  // where platform/web/fontlookup.cpp reads it
  const RUN_FOLDER = '/quiz';
  // The most of a learner's question file the page reads and hands the
  // program. A run asks at most 999 questions, and 999 blocks of four lines
  // of a whole read each (1023 bytes) come to 4 MB: a file beyond 32 MB is
  // text the quiz reads past, through the whole file at every question, and
  // the page would hold it twice. Such a file is cut after the last line end
  // of its first 32 MB, and the page says so.
  const LARGEST_QUESTION_FILE = 32 << 20;
  const LARGEST_IN_WORDS = '32 MB';

  const status = document.getElementById('status');
  const desks = document.getElementById('desks');
  const ended = document.getElementById('ended');
  const questionName = document.getElementById('question-name');
  const fileProblem = document.getElementById('file-problem');

  async function fetchBytes(url) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': ' + response.status);
    return new Uint8Array(await response.arrayBuffer());
  }

  // What the page says of a learner's file: Japanese, then English.
  function inBoth(japanese, english) {
    return japanese + ' / ' + english;
  }

  // Why a learner's file cannot be used.
  class Refusal extends Error {
    constructor(japanese, english) {
      super(inBoth(japanese, english));
    }
  }

  // The first `limit` bytes of a file, or all of it.
  async function fileBytes(file, limit) {
    try {
      return new Uint8Array(await (limit ? file.slice(0, limit) : file).arrayBuffer());
    } catch (e) {
      throw new Refusal('「' + file.name + '」を読めませんでした。', '"' + file.name + '" could not be read.');
    }
  }

  // The bytes the quiz reads: those before the first end-of-text byte 0x1A.
  function textOf(bytes) {
    const end = bytes.indexOf(0x1A);
    return end < 0 ? bytes : bytes.subarray(0, end);
  }

  // A byte below 0x20 other than the blanks (tab, LF, VT, FF, CR) and the
  // end-of-text byte stands in no text file; Shift-JIS uses none of them, not
  // even as a second byte. All the bytes count, those after an end-of-text
  // byte too, which a PNG picture has among its first.
  function isBinary(bytes) {
    return bytes.some(function (b) { return b < 0x20 && (b < 0x09 || b > 0x0D) && b !== 0x1A; });
  }

  // Saved in another encoding than the quiz's: UTF-16 with its byte order
  // mark, or UTF-8 with its mark or with bytes beyond ASCII that read as
  // UTF-8 (which Japanese text in Shift-JIS almost never does), as the
  // desktop's "Open With" judges. `cut`: the text may end inside a character.
  function otherEncoding(text, cut) {
    if ((text[0] === 0xFF && text[1] === 0xFE) || (text[0] === 0xFE && text[1] === 0xFF)) return 'UTF-16';
    if (text[0] === 0xEF && text[1] === 0xBB && text[2] === 0xBF) return 'UTF-8';
    if (!text.some(function (b) { return b >= 0x80; })) return '';
    try {
      new TextDecoder('utf-8', {fatal: true}).decode(text, {stream: cut});
      return 'UTF-8';
    } catch (e) {
      return '';
    }
  }

  // A learner's question file as the program gets it: {bytes, note}, or a
  // Refusal. `folder`: it was dropped as a folder.
  async function questionFileBytes(file, folder) {
    const ja = '「' + file.name + '」', en = '"' + file.name + '"';
    if (folder) throw new Refusal(ja + 'はフォルダーです。問題ファイルを選んでください。',
                                  en + ' is a folder: choose a question file.');
    let bytes = await fileBytes(file, LARGEST_QUESTION_FILE);
    if (!bytes.length) throw new Refusal(ja + 'は空のファイルです。', en + ' is empty.');
    const cut = file.size > bytes.length;
    const text = textOf(bytes);
    const encoding = otherEncoding(text, cut);
    if (encoding === 'UTF-16')
      throw new Refusal(ja + 'は UTF-16 で保存されています。Shift-JIS で保存し直して選んでください。',
                        en + ' is saved in UTF-16: save it in Shift-JIS and choose it again.');
    if (isBinary(bytes))
      throw new Refusal(ja + 'は文字のファイルではありません。Shift-JIS の問題ファイルを選んでください。',
                        en + ' is not a text file: choose a question file in Shift-JIS.');
    if (encoding === 'UTF-8')
      throw new Refusal(ja + 'は UTF-8 で保存されています。Shift-JIS で保存し直して選んでください' +
                        '(vantorel-questions to-cp932 で変換できます)。',
                        en + ' is saved in UTF-8: save it in Shift-JIS (vantorel-questions to-cp932 ' +
                        'converts it) and choose it again.');
    if (!cut) return {bytes: bytes, note: ''};
    const end = bytes.lastIndexOf(0x0A) + 1;
    if (end > 0) bytes = bytes.slice(0, end);
    return {bytes: bytes,
            note: inBoth(ja + 'は ' + LARGEST_IN_WORDS + ' を超えるため、初めの ' + LARGEST_IN_WORDS +
                         ' だけを使います。',
                         en + ' is larger than ' + LARGEST_IN_WORDS + ': the quiz gets its first ' +
                         LARGEST_IN_WORDS + ', up to the last line end there.')};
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
    // One name for the quiz's part of the page, not the whole of its windows' texts.
    desk.setAttribute('role', 'group');
    desk.setAttribute('aria-label', 'Vantorel');
    desks.appendChild(desk);
    const state = {module: null, desk: desk, ended: false, exitCode: null};
    current = state;
    page.runs++;
    const options = {
      desk: desk,
      // The windows for screen readers (mirror.js).
      vantorelMirror: new VantorelMirror(window.vantorelPictureDescriptions),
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

  // A file the page cannot use leaves the running quiz as it is; the page
  // says why under the file pickers.
  async function refusing(work) {
    fileProblem.textContent = '';
    try {
      await work();
    } catch (e) {
      if (!(e instanceof Refusal)) throw e;
      fileProblem.textContent = e.message;
    }
  }

  function useQuestionFile(file, folder) {
    return refusing(async function () {
      const taken = await questionFileBytes(file, folder);
      chosen.question = taken.bytes;
      questionName.textContent = file.name + ' を使っています。/ Using ' + file.name + '.';
      fileProblem.textContent = taken.note;
      await run(chosen.question);
    });
  }

  // A dropped WAV named as one of the sounds replaces that sound; any other
  // file is a question file.
  function useDropped(file, folder) {
    const name = file.name.toLowerCase();
    if (folder || (name !== SOUNDS.right && name !== SOUNDS.wrong)) return useQuestionFile(file, folder);
    return refusing(async function () { useSound(name, await fileBytes(file)); });
  }

  function wire() {
    document.getElementById('again').addEventListener('click', page.restart);
    document.getElementById('question-file').addEventListener('change', function (ev) {
      const file = ev.target.files[0];
      // Emptied, so that the same file chosen again, perhaps edited since,
      // is a change too and starts a run with what it holds then.
      ev.target.value = '';
      if (file) useQuestionFile(file, false);
    });
    document.getElementById('use-sample').addEventListener('click', function () {
      chosen.question = null;
      fileProblem.textContent = '';
      questionName.textContent = '付属の問題を使っています。/ Using the bundled sample.';
      run(bundled.question);
    });
    const soundPickers = {'sound-right': SOUNDS.right, 'sound-wrong': SOUNDS.wrong};
    for (const id of Object.keys(soundPickers)) {
      document.getElementById(id).addEventListener('change', async function (ev) {
        const file = ev.target.files[0];
        if (file) await refusing(async function () { useSound(soundPickers[id], await fileBytes(file)); });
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
      // What is a folder can be asked only while the drop is handled.
      const items = Array.from(ev.dataTransfer.items).filter(function (i) { return i.kind === 'file'; });
      const dropped = Array.from(ev.dataTransfer.files).map(function (file, i) {
        const entry = items[i] && items[i].webkitGetAsEntry ? items[i].webkitGetAsEntry() : null;
        return {file: file, folder: Boolean(entry && entry.isDirectory)};
      });
      // Sounds first, so that a question file dropped with them runs with them.
      const isSound = function (d) { return !d.folder && d.file.name.endsWith('.wav') ? 1 : 0; };
      dropped.sort(function (a, b) { return isSound(b) - isSound(a); });
      for (const d of dropped) await useDropped(d.file, d.folder);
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
