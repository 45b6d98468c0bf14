// The quiz's page: it loads the bundled sample, the sounds and the font,
// then runs the program (vantorel.js, a module factory) with them: the
// question file as programdata.txt and the two sounds in the folder the
// program starts in, in its file system; the font offered under the name the
// layer opens, from the page's store of it (fontstore.js), which holds what
// the first screens need before the run starts and fetches the rest later.
// While the files load the page shows how much has come of what it waits
// for. Once the quiz runs, the page's service worker (sw.js) keeps the site
// for the next visits, offline too.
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

  // A response whose body counts what arrives as it is read.
  function counted(response) {
    const reader = response.body.getReader();
    const body = new ReadableStream({
      async pull(controller) {
        const {done, value} = await reader.read();
        if (done) {
          controller.close();
          return;
        }
        arrived(value.length);
        controller.enqueue(value);
      },
    });
    return new Response(body, {status: response.status, headers: response.headers});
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
  // The bytes that have come of those the page waits for before the run.
  const loading = {received: 0, expected: 0};
  function showLoading() {
    if (!status.dataset.loading) return;
    const kb = function (n) { return Math.round(n / 1024); };
    const part = Math.min(loading.received, loading.expected);
    status.textContent = '読み込み中… / loading… ' + kb(part) + ' / ' + kb(loading.expected) + ' KB';
    const bar = document.createElement('progress');
    bar.max = loading.expected;
    bar.value = part;
    status.appendChild(bar);
  }
  function arrived(n) {
    loading.received += n;
    showLoading();
  }
  // The size of a file of the site, as the build wrote it down (site.js).
  function sizeOf(name) {
    const site = window.vantorelSite;
    return (site && site.files[name]) || 0;
  }
  const chosen = {question: null, sounds: {}};
  let wasm = null;      // the compiled program, instantiated once a run
  let current = null;   // {module, desk, ended, exitCode}
  const page = window.vantorelPage = {runs: 0, current: function () { return current; }};

  // The text of the first question of a question file: from its header
  // line to the next header; or the file's start, where it has none.
  function firstQuestionText(bytes) {
    const text = new TextDecoder('shift_jis').decode(textOf(bytes));
    const m = /^[#$]0*1,[^]*?(?=^[#$])/m.exec(text + '\n#');
    return m ? m[0] : text.slice(0, 2048);
  }

  // Every character the program itself draws on its first screens: its
  // buttons and caption (ASCII) and its texts (site.js).
  function programCharacters() {
    let ascii = '';
    for (let c = 0x20; c < 0x7F; c++) ascii += String.fromCharCode(c);
    return ascii + ((window.vantorelSite && window.vantorelSite.texts) || []).join('');
  }

  // The sample and what the font's store must hold before the run: the
  // face's tables and the glyphs of the program's texts and of the sample's
  // first question. The sounds come after, as the quiz plays none before
  // the learner's first answer.
  async function loadBundled() {
    loading.expected += sizeOf(SAMPLE);
    const site = window.vantorelSite;
    const font = bundled.font = new VantorelFontStore(FONT, site && site.font, sizeOf(FONT), function (n) {
      loading.expected += n;
    }, arrived);
    const [question] = await Promise.all([fetchBytes(SAMPLE).then(function (b) { arrived(b.length); return b; }),
                                          font.open()]);
    bundled.question = question;
    if (font.whole) return;
    // A page the service worker serves has the whole file at hand.
    if (navigator.serviceWorker && navigator.serviceWorker.controller) return font.fetchRest();
    await font.openFace();
    await font.glyphsOf(programCharacters() + firstQuestionText(question));
  }

  async function loadSounds() {
    for (const name of Object.values(SOUNDS)) {
      bundled.sounds[name] = await fetchBytes('sample/' + name);
      if (!chosen.sounds[name]) useSound(name, null);
    }
  }

  // Once the quiz runs: the glyphs of the rest of the sample, then the
  // service worker, which keeps every file of the site, the font whole;
  // the page takes the whole font from it.
  async function loadTheRest() {
    await loadSounds();
    await bundled.font.glyphsOf(new TextDecoder('shift_jis').decode(bundled.question));
    if (!('serviceWorker' in navigator)) return bundled.font.fetchRest();
    try {
      await offerUpdates(await navigator.serviceWorker.register('sw.js'));
      await navigator.serviceWorker.ready;
      page.offlineReady = true;
    } catch (e) {
      console.warn('no service worker: ' + e.message);
    }
    await bundled.font.fetchRest();
  }

  // A new version of the site waits until the learner takes it (the quiz
  // under way keeps the version it started with): the page says so and
  // offers to switch, which starts the page again from the new version.
  async function offerUpdates(registration) {
    const notice = document.getElementById('update');
    function offer(worker) {
      if (!navigator.serviceWorker.controller) return;  // the first version: nothing to replace
      notice.hidden = false;
      notice.querySelector('button').onclick = function () {
        navigator.serviceWorker.addEventListener('controllerchange', function () { location.reload(); });
        worker.postMessage('take-new-version');
      };
    }
    if (registration.waiting) offer(registration.waiting);
    registration.addEventListener('updatefound', function () {
      const worker = registration.installing;
      worker.addEventListener('statechange', function () {
        if (worker.state === 'installed') offer(worker);
      });
    });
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
      vantorelFont: {path: FONT_PATH, store: bundled.font},
      preRun: [function () {
        const FS = options.FS;
        FS.mkdir(RUN_FOLDER);
        FS.chdir(RUN_FOLDER);
        if (questionBytes) FS.writeFile('programdata.txt', questionBytes);
        for (const name of Object.values(SOUNDS)) if (soundOf(name)) FS.writeFile(name, soundOf(name));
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
    if (current && current.module && !current.ended && soundOf(name))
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
    loading.expected += sizeOf('vantorel.wasm');
    const response = await fetch('vantorel.wasm');
    if (!response.ok) throw new Error('vantorel.wasm: ' + response.status);
    const program = counted(response);
    const type = response.headers.get('Content-Type') || '';
    if (WebAssembly.compileStreaming && type.startsWith('application/wasm'))
      return WebAssembly.compileStreaming(program);
    return WebAssembly.compile(await program.arrayBuffer());
  }

  // The program's module factory (vantorel.js) comes after this script,
  // so that the files it runs with are asked for first.
  function programLoaded() {
    return new Promise(function (resolve) {
      if (document.readyState !== 'loading') resolve();
      else document.addEventListener('DOMContentLoaded', resolve);
    });
  }

  async function start() {
    status.dataset.loading = '1';
    showLoading();
    try {
      const [compiled] = await Promise.all([compileProgram(), loadBundled(), programLoaded()]);
      wasm = compiled;
    } catch (e) {
      delete status.dataset.loading;
      status.textContent = '読み込めませんでした / Could not load: ' + e.message;
      return;
    }
    delete status.dataset.loading;
    status.textContent = '';
    wire();
    await run(bundled.question);
    loadTheRest().catch(function (e) { console.warn('the rest of the site: ' + e.message); });
  }

  start();
})();
