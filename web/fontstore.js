// The font file as the page holds it while it arrives: the file's bytes in
// blocks, each fetched when first needed, by byte ranges. The program reads
// the font through it (platform/web/fontfile.cpp): a read of blocks not yet
// here waits while they are fetched. Before a run starts the page fetches
// the tables FreeType reads to open the face and the glyphs of the texts the
// first screens show; the rest comes later, or whole from the cache of the
// page's service worker. A server that ignores ranges sends the whole file
// at the first request, which then fills every block.
'use strict';

(function () {
  // Small blocks: a glyph's outline is a few hundred bytes, and those of one
  // text lie far apart in the file.
  const BLOCK = 512;
  // Blocks this near are fetched in one range: a request costs a round
  // trip, though several go at once.
  const JOIN_GAP = 4 * BLOCK;
  // The tables FreeType reads whole to open a TrueType face and hint its
  // glyphs, and the part it reads of 'post'; the outlines ('glyf') and the
  // metrics ('hmtx', 'vmtx') it reads glyph by glyph.
  const OPEN_TABLES = ['head', 'hhea', 'maxp', 'OS/2', 'cmap', 'loca', 'name',
                       'cvt ', 'fpgm', 'prep', 'gasp', 'vhea'];
  const POST_HEADER = 32;
  // The most ranges asked in one request, so its header stays short.
  const RANGES_A_REQUEST = 120;

  class FontStore {
    // `onAsked(n)` is told of every n bytes asked for (`wholeSize`, the
    // file's size, when the whole file comes), `onBytes(n)` of every n that
    // arrive.
    // `layout`: the file's size and its tables' places ({size, tables: {tag:
    // [offset, length]}}), where the build wrote them down; else the page
    // reads them from the file.
    constructor(url, layout, wholeSize, onAsked, onBytes) {
      this.url = url;
      this.layout = layout;
      this.wholeSize = wholeSize;
      this.inFlight = new Set();
      this.wholeComing = null;
      this.severalRanges = true;  // until the server answers such a request with the whole file
      this.onAsked = onAsked || function () {};
      this.onBytes = onBytes || function () {};
      this.size = 0;
      this.bytes = null;
      this.present = null;   // a byte a block: 1 once it is here
      this.pending = new Map();  // block -> the promise of its fetch
      this.tables = {};
      this.whole = false;
    }

    // The directory, and with it the file's size; from a server without
    // ranges, the whole file.
    async open() {
      if (this.layout) {
        this.allocate(this.layout.size);
        for (const tag of Object.keys(this.layout.tables)) {
          const [offset, length] = this.layout.tables[tag];
          this.tables[tag] = {offset: offset, length: length};
        }
        return;
      }
      await this.fetchRange(0, BLOCK);
      if (this.whole) return;
      const v = new DataView(this.bytes.buffer);
      const count = v.getUint16(4);
      for (let i = 0; i < count; i++) {
        const at = 12 + 16 * i;
        const tag = String.fromCharCode(v.getUint8(at), v.getUint8(at + 1), v.getUint8(at + 2),
                                        v.getUint8(at + 3));
        this.tables[tag] = {offset: v.getUint32(at + 8), length: v.getUint32(at + 12)};
      }
    }

    // The tables the face needs before its first glyph.
    async openFace() {
      if (this.whole) return;
      const ranges = [[0, 12 + 16 * Object.keys(this.tables).length]];
      for (const tag of OPEN_TABLES) {
        const t = this.tables[tag];
        if (t) ranges.push([t.offset, t.offset + t.length]);
      }
      const post = this.tables.post;
      if (post) ranges.push([post.offset, post.offset + Math.min(post.length, POST_HEADER)]);
      await this.fetchAll(ranges);
    }

    // The glyphs of every character of `text`, with their metrics.
    async glyphsOf(text) {
      if (this.whole) return;
      const glyphs = new Set();
      for (const ch of text) {
        const g = this.glyphOf(ch.codePointAt(0));
        if (g) glyphs.add(g);
      }
      const v = new DataView(this.bytes.buffer);
      const loca = this.tables.loca, glyf = this.tables.glyf;
      const longLoca = v.getInt16(this.tables.head.offset + 50) === 1;
      // A glyph's advance and side bearing, across and down: the last long
      // entry serves every glyph after it.
      const metrics = [['hmtx', 'hhea'], ['vmtx', 'vhea']].filter(function (m) {
        return this.tables[m[0]] && this.tables[m[1]];
      }, this).map(function (m) {
        return {at: this.tables[m[0]].offset, long: v.getUint16(this.tables[m[1]].offset + 34)};
      }, this);
      const ranges = [];
      for (const g of glyphs) {
        const start = longLoca ? v.getUint32(loca.offset + 4 * g) : 2 * v.getUint16(loca.offset + 2 * g);
        const end = longLoca ? v.getUint32(loca.offset + 4 * g + 4) : 2 * v.getUint16(loca.offset + 2 * g + 2);
        if (end > start) ranges.push([glyf.offset + start, glyf.offset + end]);
        for (const m of metrics) {
          if (g < m.long) {
            ranges.push([m.at + 4 * g, m.at + 4 * g + 4]);
          } else {
            const bearing = m.at + 4 * m.long + 2 * (g - m.long);
            ranges.push([m.at + 4 * m.long - 4, m.at + 4 * m.long], [bearing, bearing + 2]);
          }
        }
      }
      await this.fetchAll(ranges);
    }

    // The glyph of a character by the face's Unicode map (format 4 or 12),
    // or 0.
    glyphOf(code) {
      const v = new DataView(this.bytes.buffer);
      const cmap = this.tables.cmap.offset;
      let format4 = 0, format12 = 0;
      for (let i = 0, n = v.getUint16(cmap + 2); i < n; i++) {
        const platform = v.getUint16(cmap + 4 + 8 * i), encoding = v.getUint16(cmap + 6 + 8 * i);
        const at = cmap + v.getUint32(cmap + 8 + 8 * i);
        if (platform === 3 && encoding === 10 && v.getUint16(at) === 12) format12 = at;
        if (platform === 3 && encoding === 1 && v.getUint16(at) === 4) format4 = at;
      }
      if (format12) {
        for (let i = 0, n = v.getUint32(format12 + 12); i < n; i++) {
          const g = format12 + 16 + 12 * i;
          if (code >= v.getUint32(g) && code <= v.getUint32(g + 4))
            return v.getUint32(g + 8) + code - v.getUint32(g);
        }
        return 0;
      }
      if (!format4 || code > 0xFFFF) return 0;
      const segments = v.getUint16(format4 + 6) / 2;
      const ends = format4 + 14, starts = ends + 2 * segments + 2;
      const deltas = starts + 2 * segments, offsets = deltas + 2 * segments;
      for (let s = 0; s < segments; s++) {
        if (code > v.getUint16(ends + 2 * s)) continue;
        const start = v.getUint16(starts + 2 * s);
        if (code < start) return 0;
        const delta = v.getInt16(deltas + 2 * s), offset = v.getUint16(offsets + 2 * s);
        if (!offset) return (code + delta) & 0xFFFF;
        const g = v.getUint16(offsets + 2 * s + offset + 2 * (code - start));
        return g ? (g + delta) & 0xFFFF : 0;
      }
      return 0;
    }

    // Whether every byte of [offset, offset + count) is here.
    has(offset, count) {
      if (this.whole) return true;
      const end = Math.min(offset + count, this.size);
      for (let b = Math.floor(offset / BLOCK); b * BLOCK < end; b++)
        if (!this.present[b]) return false;
      return true;
    }

    // Fetches what is missing of [offset, offset + count); false when the
    // network cannot give it.
    async want(offset, count) {
      try {
        await this.fetchAll([[offset, offset + count]]);
        return true;
      } catch (e) {
        console.warn('font: ' + e.message);
        return false;
      }
    }

    copy(offset, count, heap, to) {
      heap.set(this.bytes.subarray(offset, offset + count), to);
    }

    // The missing blocks of the byte ranges, in as few requests as suits.
    async fetchAll(ranges) {
      if (this.whole) return;
      const blocks = new Set();
      const waits = [];
      for (const [from, to] of ranges)
        for (let b = Math.floor(from / BLOCK); b * BLOCK < Math.min(to, this.size); b++) {
          if (this.present[b]) continue;
          if (this.pending.has(b)) waits.push(this.pending.get(b));
          else blocks.add(b);
        }
      const sorted = Array.from(blocks).sort(function (a, b) { return a - b; });
      const spans = [];
      let i = 0;
      while (i < sorted.length) {
        let j = i;
        while (j + 1 < sorted.length && (sorted[j + 1] - sorted[j]) * BLOCK <= JOIN_GAP) j++;
        spans.push([sorted[i], sorted[j]]);
        i = j + 1;
      }
      // Many small spans (a text's glyphs) go in a few requests of several
      // ranges each; a few large ones (the tables) in one request each.
      const many = this.severalRanges && spans.length > 4;
      for (let k = 0; k < spans.length; k += many ? RANGES_A_REQUEST : 1) {
        const part = spans.slice(k, k + (many ? RANGES_A_REQUEST : 1));
        const store = this;
        const asked = part.map(function (span) {
          return [span[0] * BLOCK, Math.min((span[1] + 1) * BLOCK, store.size)];
        });
        const fetched = asked.length > 1 ? this.fetchRanges(asked) : this.fetchRange(asked[0][0], asked[0][1] - asked[0][0]);
        for (const span of part)
          for (let b = span[0]; b <= span[1]; b++) this.pending.set(b, fetched);
        waits.push(fetched);
      }
      await Promise.all(waits);
    }

    // One request of several ranges, answered in parts (multipart/byteranges)
    // by most servers; one that answers with the whole file instead is asked
    // one range a request from then on, as is a range it left out.
    async fetchRanges(ranges) {
      let asked = 0;
      for (const r of ranges) asked += r[1] - r[0];
      this.onAsked(asked);
      const stop = new AbortController();
      const response = await fetch(this.url, {signal: stop.signal, headers: {
        Range: 'bytes=' + ranges.map(function (r) { return r[0] + '-' + (r[1] - 1); }).join(','),
      }});
      const type = response.headers.get('Content-Type') || '';
      const boundary = /multipart\/byteranges;\s*boundary="?([^";]+)"?/i.exec(type);
      if (response.status === 206 && boundary) {
        this.takeParts(await this.read(response), boundary[1]);
      } else if (response.status === 206) {
        const at = /bytes (\d+)-/.exec(response.headers.get('Content-Range') || '');
        const bytes = await this.read(response);
        if (at) {
          this.bytes.set(bytes.subarray(0, this.size - +at[1]), +at[1]);
          this.mark(+at[1], bytes.length);
        }
      } else {
        stop.abort();
        this.severalRanges = false;
      }
      this.onAsked(-asked);
      const store = this;
      await Promise.all(ranges.filter(function (r) { return !store.has(r[0], r[1] - r[0]); }).map(function (r) {
        return store.fetchRange(r[0], r[1] - r[0]);
      }));
    }

    // The parts of a multipart/byteranges body, each after its headers.
    takeParts(body, boundary) {
      const text = new TextDecoder('latin1');
      let at = 0;
      for (;;) {
        const head = indexOf(body, '--' + boundary, at);
        if (head < 0) break;
        const end = indexOf(body, '\r\n\r\n', head);
        if (end < 0) break;
        const range = /Content-Range:\s*bytes (\d+)-(\d+)\//i.exec(text.decode(body.subarray(head, end)));
        at = end + 4;
        if (!range) continue;
        const from = +range[1], length = +range[2] + 1 - from;
        this.bytes.set(body.subarray(at, at + length), from);
        this.mark(from, length);
        at += length;
      }
    }

    // One request for [offset, offset + count). The answer is the range
    // asked (206) or the whole file (200), from a server without ranges or
    // from the service worker's cache.
    // Several go at once: the first whole answer stops the others, which
    // then wait for it.
    async fetchRange(offset, count) {
      if (this.wholeComing) return this.wholeComing;
      this.onAsked(count);
      const stop = new AbortController();
      this.inFlight.add(stop);
      try {
        const response = await fetch(this.url, {signal: stop.signal,
                                                headers: {Range: 'bytes=' + offset + '-' + (offset + count - 1)}});
        if (response.status === 206) {
          const total = /\/(\d+)$/.exec(response.headers.get('Content-Range') || '');
          if (!total) throw new Error(this.url + ': a range without the file\'s size');
          this.allocate(+total[1]);
          const bytes = await this.read(response);
          this.bytes.set(bytes.subarray(0, this.size - offset), offset);
          this.mark(offset, bytes.length);
          return;
        }
        if (!response.ok) throw new Error(this.url + ': ' + response.status);
        for (const other of this.inFlight) if (other !== stop) other.abort();
        this.onAsked(Math.max(0, this.wholeSize - count));
        const store = this;
        this.wholeComing = this.read(response).then(function (bytes) { store.takeWhole(bytes); });
        return this.wholeComing;
      } catch (e) {
        if (!this.wholeComing) throw e;
        this.onAsked(-count);
        return this.wholeComing;
      } finally {
        this.inFlight.delete(stop);
      }
    }

    // The whole file, from wherever it comes.
    takeWhole(bytes) {
      this.allocate(bytes.length);
      this.bytes.set(bytes);
      this.present.fill(1);
      this.whole = true;
    }

    // The rest of the file in one request, once the first screens are
    // drawn: from the service worker's cache when it holds the file.
    async fetchRest() {
      if (this.whole) return;
      const response = await fetch(this.url);
      if (!response.ok) throw new Error(this.url + ': ' + response.status);
      this.takeWhole(await this.read(response));
    }

    allocate(size) {
      if (this.bytes && this.size === size) return;
      this.size = size;
      this.bytes = new Uint8Array(size);
      this.present = new Uint8Array(Math.ceil(size / BLOCK));
    }

    mark(offset, length) {
      const end = offset + length;
      for (let b = Math.floor(offset / BLOCK); b * BLOCK < end; b++)
        if ((b + 1) * BLOCK <= end || end === this.size) this.present[b] = 1;
    }

    async read(response) {
      const reader = response.body.getReader();
      const parts = [];
      let length = 0;
      for (;;) {
        const {done, value} = await reader.read();
        if (done) break;
        parts.push(value);
        length += value.length;
        this.onBytes(value.length);
      }
      const all = new Uint8Array(length);
      let at = 0;
      for (const p of parts) {
        all.set(p, at);
        at += p.length;
      }
      return all;
    }
  }

  // Where the ASCII text `what` first lies in `bytes` from `from`, or -1.
  function indexOf(bytes, what, from) {
    const first = what.charCodeAt(0);
    for (let i = bytes.indexOf(first, from); i >= 0 && i + what.length <= bytes.length;
         i = bytes.indexOf(first, i + 1)) {
      let k = 1;
      while (k < what.length && bytes[i + k] === what.charCodeAt(k)) k++;
      if (k === what.length) return i;
    }
    return -1;
  }

  window.VantorelFontStore = FontStore;
})();
