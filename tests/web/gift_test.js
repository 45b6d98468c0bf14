// export-gift's output read back by another GIFT parser, gift-pegjs (the
// PEG grammar of Moodle's GIFT format, on npm): every question the quiz asks
// comes back as one multiple-choice question with its text, its picture's
// name, exactly its correct choices graded above 0, and the name and the
// explanation its note lines give. What is expected is
// read from the question file here, by the format's plain rules (the sample
// and the files given are complete files: header, text, then the choice
// lines the counts promise), not by the tool.
//
// Usage: node gift_test.js TOOL QUESTION_FILE... OUT_FOLDER
'use strict';

const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const gift = require('gift-pegjs');

// The questions of a complete CP932 question file, by number.
function questionsOf(file) {
  const lines = new TextDecoder('shift_jis').decode(fs.readFileSync(file)).split('\n')
    .map(function (l) { return l.replace(/\r$/, ''); });
  const questions = [];
  for (let i = 0; i < lines.length; i++) {
    const header = /^([#$])(\d+),(\d+),(\d+)(?:,(\S+))?/.exec(lines[i]);
    if (!header) continue;
    const choices = Number(header[3]);
    const correct = Number(header[4]);
    const q = {
      number: Number(header[2]),
      picture: header[1] === '$' ? header[5] : '',
      text: lines[i + 1].replace(/&&/g, '&'),
      correct: [],
      incorrect: [],
    };
    let at = i + 2;
    if (correct > 0) q.correct = lines[at++].split(',').filter(function (c) { return c !== ''; });
    if (choices - correct > 0) q.incorrect = lines[at++].split(',').filter(function (c) { return c !== ''; });
    // Its notes: the name and the explanation's paragraphs (";KEY+:" goes on
    // with the line above).
    q.name = '';
    q.feedback = [];
    for (let note; at < lines.length && (note = /^;(name|feedback|hint)(\+?): ?(.*)$/.exec(lines[at])); at++) {
      if (note[1] === 'name') q.name += note[3];
      else if (note[1] === 'feedback' && note[2] === '+') q.feedback[q.feedback.length - 1] += note[3];
      else if (note[1] === 'feedback') q.feedback.push(note[3]);
    }
    questions[q.number - 1] = q;
  }
  return questions;
}

// HTML as the export writes it, back to text: the paragraphs and the
// references TextToHtml writes.
function textOf(html) {
  return html.replace(/<\/?p>/g, '').replace(/&nbsp;/g, ' ').replace(/&#9;/g, '\t').replace(/&lt;/g, '<')
    .replace(/&gt;/g, '>').replace(/&quot;/g, '"').replace(/&amp;/g, '&');
}

function sorted(texts) {
  return texts.slice().sort();
}

function main() {
  const args = process.argv.slice(2);
  if (args.length < 3) {
    console.error('usage: node gift_test.js TOOL QUESTION_FILE... OUT_FOLDER');
    process.exit(2);
  }
  const tool = args[0];
  const out = args[args.length - 1];
  fs.mkdirSync(out, { recursive: true });
  for (const file of args.slice(1, -1)) {
    const giftFile = path.join(out, path.basename(file) + '.gift');
    childProcess.execFileSync(tool, ['export-gift', file, giftFile], { stdio: ['ignore', 'ignore', 'ignore'] });
    const parsed = gift.parse(fs.readFileSync(giftFile, 'utf8'));
    const expected = questionsOf(file);
    assert.strictEqual(parsed.length, expected.length, file + ': one GIFT question a question');
    expected.forEach(function (q, n) {
      const p = parsed[n];
      const where = file + ' question ' + q.number;
      assert.strictEqual(p.type, 'MC', where + ' is multiple choice');
      assert.strictEqual(p.stem.format, 'html', where);
      const figure = q.picture ? '[図: ' + q.picture + ']' : '';
      assert.strictEqual(textOf(p.stem.text), q.text + figure, where + ': the text');
      const right = p.choices.filter(function (c) { return c.weight > 0; });
      const wrong = p.choices.filter(function (c) { return !(c.weight > 0); });
      assert.deepStrictEqual(sorted(right.map(function (c) { return textOf(c.text.text); })), sorted(q.correct),
        where + ': the correct choices');
      assert.deepStrictEqual(sorted(wrong.map(function (c) { return textOf(c.text.text); })), sorted(q.incorrect),
        where + ': the incorrect choices');
      const total = right.reduce(function (sum, c) { return sum + c.weight; }, 0);
      if (right.length > 0) assert.ok(Math.abs(total - 100) < 0.01, where + ': the correct grades make 100');
      if (q.name) assert.strictEqual(p.title, q.name, where + ': the name');
      const feedback = p.globalFeedback ? textOf(p.globalFeedback.text) : '';
      assert.strictEqual(feedback, q.feedback.join(''), where + ': the explanation');
    });
    console.log(file + ': ' + parsed.length + ' questions read back by gift-pegjs');
  }
}

main();
