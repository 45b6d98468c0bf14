// The build's table of the pictures' descriptions for the page
// (web/picture-descriptions.js): written from the project's two lists with a
// description for every picture, as the lists give it; and refused, with
// the picture named and nothing written, for each way the two lists can
// disagree.
//
// Usage: node descriptions_test.js GENERATOR PICTURES.TXT PICTURE_DESCRIPTIONS.TXT
'use strict';

const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const vm = require('vm');

const [generator, picturesFile, descriptionsFile] = process.argv.slice(2);
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vantorel-descriptions-'));

function generate(pictures, descriptions) {
  const out = path.join(dir, 'out.js');
  fs.rmSync(out, {force: true});
  const run = childProcess.spawnSync(process.execPath, [generator, pictures, descriptions, out],
                                     {encoding: 'utf8'});
  const written = fs.existsSync(out) ? fs.readFileSync(out, 'utf8') : null;
  return {status: run.status, stderr: run.stderr, written: written};
}

function tableOf(js) {
  const context = {window: {}};
  vm.runInNewContext(js, context);
  return JSON.parse(JSON.stringify(context.window.vantorelPictureDescriptions));
}

function file(name, lines) {
  const f = path.join(dir, name);
  fs.writeFileSync(f, lines.join('\n') + '\n');
  return f;
}

try {
  // The project's own lists: every picture with the text its line gives.
  const real = generate(picturesFile, descriptionsFile);
  assert.strictEqual(real.status, 0, real.stderr);
  const table = tableOf(real.written);
  const names = fs.readFileSync(picturesFile, 'utf8').split('\n')
                  .filter(function (l) { return /^[A-Z0-9_]/.test(l); })
                  .map(function (l) { return l.split(/\s+/)[0]; });
  assert.deepStrictEqual(Object.keys(table).sort(), names.slice().sort());
  for (const line of fs.readFileSync(descriptionsFile, 'utf8').split('\n')) {
    const m = /^(\S+)\s+(.*\S)/.exec(line);
    if (m && !line.startsWith('#')) assert.strictEqual(table[m[1]], m[2]);
  }

  // A table of small lists that disagree: each stops the build, naming the picture.
  const pictures = file('pictures.txt', ['# two pictures', 'ONE   580 a figure', 'TWO   600 another']);
  const cases = [
    {what: 'a picture without a description', lines: ['ONE 図: 一つ目'], names: 'TWO'},
    {what: 'a description of no picture', lines: ['ONE 図: 一つ目', 'TWO 図: 二つ目', 'THREE 図: 三つ目'],
     names: 'THREE'},
    {what: 'a picture described twice', lines: ['ONE 図: 一つ目', 'TWO 図: 二つ目', 'ONE 図: また'], names: 'ONE'},
    {what: 'an empty description', lines: ['ONE 図: 一つ目', 'TWO   '], names: 'TWO'},
  ];
  for (const c of cases) {
    const r = generate(pictures, file('descriptions.txt', ['# comment'].concat(c.lines)));
    assert.notStrictEqual(r.status, 0, c.what + ' is refused');
    assert.ok(r.stderr.includes(c.names), c.what + ': ' + c.names + ' named in ' + JSON.stringify(r.stderr));
    assert.strictEqual(r.written, null, c.what + ': nothing written');
  }
  const fine = generate(pictures, file('descriptions.txt', ['TWO 図: "二" \\ つ目', '', 'ONE 図: 一つ目']));
  assert.strictEqual(fine.status, 0, fine.stderr);
  assert.deepStrictEqual(tableOf(fine.written), {TWO: '図: "二" \\ つ目', ONE: '図: 一つ目'});
  console.log('the descriptions table, and ' + cases.length + ' lists refused');
} finally {
  fs.rmSync(dir, {recursive: true, force: true});
}
