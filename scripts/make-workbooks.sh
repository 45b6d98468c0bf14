#!/usr/bin/env bash
# Makes the workbooks kept in the source, with LibreOffice (headless), which
# neither the build nor the tests need, since the files are kept as made:
# - docs/questions-template.xlsx, the workbook an author fills in for
#   `vantorel-questions import-xlsx`: the example sheet's questions on a first
#   sheet laid out for writing (the heading bold and shaded, column E the
#   explanation headed too, wide columns,
#   text wrapped, every cell text so that Excel turns no choice into a number
#   or a date), and a second sheet of the pictures' names and what each shows;
# - tests/tools/workbooks/questions-example-libreoffice.xlsx, the example
#   sheet as LibreOffice saves it from the CSV.
# LibreOffice writes the time of making into a workbook, so a new run gives
# other bytes with the same sheets; run it when the example sheet or the
# pictures change, and commit what it made.
# Usage: scripts/make-workbooks.sh   (needs soffice: apt-get install libreoffice-calc-nogui)
set -euo pipefail
cd "$(dirname "$0")/.."
command -v soffice >/dev/null || { echo "$0: soffice (LibreOffice) is not installed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A profile of its own, so that a LibreOffice the user has open is left alone.
profile=(-env:UserInstallation=file://$work/profile)

soffice "${profile[@]}" --headless --infilter=CSV:44,34,76,1 --convert-to xlsx --outdir "$work" \
  docs/questions-example.csv >/dev/null
cp "$work/questions-example.xlsx" tests/tools/workbooks/questions-example-libreoffice.xlsx

python3 - docs/questions-example.csv resources/picture_descriptions.txt "$work/questions-template.fods" <<'EOF'
import csv, sys
from xml.sax.saxutils import escape

sheet, pictures, out = sys.argv[1:4]
with open(sheet, encoding="utf-8-sig", newline="") as f:
    rows = list(csv.reader(f))
names = []
with open(pictures, encoding="utf-8") as f:
    for line in f:
        if line.startswith("#") or not line.strip():
            continue
        name, description = line.split(None, 1)
        names.append((name, description.strip()))

def cell(text, style):
    paragraphs = "".join("<text:p>%s</text:p>" % escape(p) for p in text.split("\n")) if text else ""
    value = ' office:value-type="string"' if text else ""
    return '<table:table-cell table:style-name="%s"%s>%s</table:table-cell>' % (style, value, paragraphs)

def row(cells, style):
    return "<table:table-row>%s</table:table-row>\n" % "".join(cell(c, style) for c in cells)

# Column E, the explanation, is headed even where the example leaves it empty.
heading = rows[0] + ["解説"][len(rows[0]) - 4:]
questions = row(heading, "heading") + "".join(row(r, "text") for r in rows[1:])
catalogue = row(["画像名 (B 列に書く名前)", "図の内容"], "heading") + "".join(row(p, "text") for p in names)

print('''<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:automatic-styles>
<number:text-style style:name="astext"><number:text-content/></number:text-style>
<style:style style:name="wide" style:family="table-column"><style:table-column-properties style:column-width="90mm"/></style:style>
<style:style style:name="narrow" style:family="table-column"><style:table-column-properties style:column-width="35mm"/></style:style>
<style:style style:name="choices" style:family="table-column"><style:table-column-properties style:column-width="65mm"/></style:style>
<style:style style:name="text" style:family="table-cell" style:data-style-name="astext">
<style:table-cell-properties fo:wrap-option="wrap" style:vertical-align="top"/></style:style>
<style:style style:name="heading" style:family="table-cell" style:data-style-name="astext">
<style:table-cell-properties fo:wrap-option="wrap" style:vertical-align="top" fo:background-color="#dde8f4"/>
<style:text-properties fo:font-weight="bold" style:font-weight-asian="bold"/></style:style>
</office:automatic-styles>
<office:body><office:spreadsheet>
<table:table table:name="問題">
<table:table-column table:style-name="wide" table:default-cell-style-name="text"/>
<table:table-column table:style-name="narrow" table:default-cell-style-name="text"/>
<table:table-column table:style-name="choices" table:number-columns-repeated="2" table:default-cell-style-name="text"/>
<table:table-column table:style-name="wide" table:default-cell-style-name="text"/>
%(questions)s<table:table-row table:number-rows-repeated="995"><table:table-cell table:style-name="text" table:number-columns-repeated="5"/></table:table-row>
</table:table>
<table:table table:name="画像">
<table:table-column table:style-name="narrow" table:default-cell-style-name="text"/>
<table:table-column table:style-name="wide" table:number-columns-repeated="2" table:default-cell-style-name="text"/>
%(catalogue)s</table:table>
</office:spreadsheet></office:body></office:document>''' % {"questions": questions, "catalogue": catalogue},
      file=open(out, "w", encoding="utf-8"))
EOF
soffice "${profile[@]}" --headless --convert-to xlsx --outdir "$work" "$work/questions-template.fods" >/dev/null
cp "$work/questions-template.xlsx" docs/questions-template.xlsx
echo "made docs/questions-template.xlsx and tests/tools/workbooks/questions-example-libreoffice.xlsx"
