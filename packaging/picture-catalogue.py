#!/usr/bin/env python3
"""Writes the picture catalogue, one HTML page that shows each of the quiz's
pictures with the name a picture question's header gives it, what it shows
(pictures.txt) and its Japanese description (picture_descriptions.txt), for
question authors to choose from. The pictures are the program's own 1-bit
BMP files, embedded as data: URLs, so the page is one file that any browser
opens from the disk; the output depends on the inputs alone.

Usage: picture-catalogue.py PICTURES_TXT DESCRIPTIONS_TXT PICTURE_DIR OUT_HTML
"""
import base64
import html
import os
import sys


def entries(path):
    """The lines of a list file that are not comments: (name, rest)."""
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            name, _, rest = line.partition(" ")
            yield name, rest.strip()


def main():
    pictures_txt, descriptions_txt, picture_dir, out = sys.argv[1:5]
    descriptions = dict(entries(descriptions_txt))
    rows = []
    for name, rest in entries(pictures_txt):
        width, _, subject = rest.partition(" ")
        with open(os.path.join(picture_dir, name + ".bmp"), "rb") as f:
            data = base64.b64encode(f.read()).decode("ascii")
        rows.append(
            '<section>\n<h2><code>%s</code></h2>\n<p lang="en">%s</p>\n<p>%s</p>\n'
            '<img src="data:image/bmp;base64,%s" width="%s" height="200" alt="%s">\n</section>\n'
            % (html.escape(name), html.escape(subject.strip()), html.escape(descriptions.get(name, "")),
               data, html.escape(width), html.escape(descriptions.get(name, name), quote=True)))
    page = """<!DOCTYPE html>
<html lang="ja">
<head>
<meta charset="utf-8">
<title>Vantorel の画像一覧 (picture catalogue)</title>
<style>
body { font-family: sans-serif; margin: 2em; }
section { break-inside: avoid; margin-bottom: 2em; }
img { border: 1px solid #888; image-rendering: pixelated; }
h2 { margin-bottom: 0.2em; }
</style>
</head>
<body>
<h1>Vantorel の画像一覧 (picture catalogue)</h1>
<p>画像の問題の見出し「$番号,選択肢の数,正解の数,画像名」に書ける画像名と、その画像です。
画像は選択肢の一覧の下に表示されます。</p>
<p lang="en">The names a picture question's header "$number,choices,correct,NAME" may give, and
the pictures they show below the choice list.</p>
%s</body>
</html>
""" % "".join(rows)
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write(page)


if __name__ == "__main__":
    main()
