// The static site as a host serves it: IPA Gothic served unmodified (the
// very file Debian ships, never a subset) with its licence beside it, the
// notices and the licence the page links to, and every link of the page
// reaching a file of the site.
//
// Usage: node site_test.js SITE DEBIAN_FONT DEBIAN_FONT_LICENCE
'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');
const h = require('./harness');

async function main() {
  const [site, font, licence] = process.argv.slice(2);
  if (!licence) {
    console.error('usage: node site_test.js SITE DEBIAN_FONT DEBIAN_FONT_LICENCE');
    process.exit(2);
  }
  const server = await h.serve(path.resolve(site));
  const browser = await h.launch();
  try {
    const page = await h.openSite(browser, server.url);
    const links = await page.evaluate(function () {
      return Array.from(document.querySelectorAll('a[href]')).map(function (a) { return a.href; });
    });
    assert.ok(links.length >= 4, 'the page links to its licences and notices: ' + links.join(' '));
    const served = {};
    for (const link of links) {
      assert.ok(link.startsWith(server.url), link + ' stays on the site');
      const bytes = await page.evaluate(async function (url) {
        const r = await fetch(url);
        return r.ok ? (await r.arrayBuffer()).byteLength : -r.status;
      }, link);
      assert.ok(bytes > 0, link + ' is served (' + bytes + ')');
      served[link.substring(server.url.length)] = bytes;
    }
    for (const name of ['fonts/ipag.ttf', 'fonts/IPA_Font_License.txt', 'LICENSE.txt',
                        'THIRD-PARTY-NOTICES.txt'])
      assert.ok(served[name] > 0, 'the page links to ' + name);
    assert.ok(fs.readFileSync(path.join(site, 'fonts/ipag.ttf')).equals(fs.readFileSync(font)),
              'the font is Debian\'s file, unmodified');
    assert.ok(fs.readFileSync(path.join(site, 'fonts/IPA_Font_License.txt')).equals(fs.readFileSync(licence)),
              'the licence is Debian\'s, beside the font');
    assert.strictEqual(served['fonts/ipag.ttf'], fs.statSync(font).size, 'served whole');
    const notices = fs.readFileSync(path.join(site, 'THIRD-PARTY-NOTICES.txt'), 'utf8');
    for (const part of ['FreeType', 'Emscripten', 'musl', 'IPA'])
      assert.ok(notices.includes(part), 'the notices name ' + part);
    console.log('passed   the site serves the font unmodified with its licence, and the notices');
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch(function (e) {
  console.log('FAILED   ' + (e.stack || e));
  process.exit(1);
});
