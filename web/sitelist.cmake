# What the page and its service worker know of the site, written by the build
# into <site>/site.js once every other file of the site is there: each file
# and its size (the service worker keeps them all; the page shows its
# loading against their sizes), a version made of their contents (a new
# version's service worker keeps its own copy), the program's own texts,
# whose glyphs the page fetches before the first screen, and where the font's
# tables lie.
#
# cmake -DSITE=<site> -DTEXTS="<source>;..." -P sitelist.cmake
cmake_minimum_required(VERSION 3.25)

file(GLOB_RECURSE names RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM names site.js)
list(SORT names)
set(files "")
set(sums "")
foreach(name ${names})
  file(SIZE ${SITE}/${name} size)
  file(SHA256 ${SITE}/${name} sum)
  string(APPEND files "\n    \"${name}\": ${size},")
  string(APPEND sums "${name} ${sum}\n")
endforeach()
string(REGEX REPLACE ",$" "" files "${files}")
string(SHA256 version "${sums}")
string(SUBSTRING ${version} 0 16 version)

# The texts are the string literals of the sources' constant arrays, one a
# line: const char NAME[] = "...";
set(texts "")
foreach(source ${TEXTS})
  file(STRINGS ${source} lines ENCODING UTF-8 REGEX "^const char [A-Z_]+\\[\\] = \".*\";$")
  foreach(line ${lines})
    string(REGEX REPLACE "^const char [A-Z_]+\\[\\] = (\".*\");$" "\\1" literal "${line}")
    string(APPEND texts "\n    ${literal},")
  endforeach()
endforeach()
string(REGEX REPLACE ",$" "" texts "${texts}")

# The font's size and its tables' places, from its table directory: the
# page fetches the tables that open the face without reading it first.
set(font ${SITE}/fonts/ipag.ttf)
file(SIZE ${font} font_size)
file(READ ${font} directory LIMIT 4096 HEX)
function(number out hex_offset bytes)
  math(EXPR at "${hex_offset} * 2")
  math(EXPR length "${bytes} * 2")
  string(SUBSTRING "${directory}" ${at} ${length} hex)
  math(EXPR value "0x${hex}")
  set(${out} ${value} PARENT_SCOPE)
endfunction()
number(table_count 4 2)
set(tables "")
math(EXPR last "${table_count} - 1")
foreach(i RANGE ${last})
  math(EXPR at "12 + 16 * ${i}")
  math(EXPR tag_at "${at} * 2")
  string(SUBSTRING "${directory}" ${tag_at} 8 tag_hex)
  set(tag "")
  foreach(byte_at 0 2 4 6)
    string(SUBSTRING "${tag_hex}" ${byte_at} 2 byte)
    math(EXPR code "0x${byte}")
    string(ASCII ${code} char)
    string(APPEND tag "${char}")
  endforeach()
  math(EXPR offset_at "${at} + 8")
  math(EXPR length_at "${at} + 12")
  number(offset ${offset_at} 4)
  number(length ${length_at} 4)
  string(APPEND tables "\n      '${tag}': [${offset}, ${length}],")
endforeach()
string(REGEX REPLACE ",$" "" tables "${tables}")

file(WRITE ${SITE}/site.js.new
"// Written by the build (web/sitelist.cmake): the site's files and their sizes,
// its version and the program's own texts.
self.vantorelSite = {
  version: '${version}',
  files: {${files}
  },
  texts: [${texts}
  ],
  font: {
    size: ${font_size},
    tables: {${tables}
    },
  },
};
")
file(COPY_FILE ${SITE}/site.js.new ${SITE}/site.js ONLY_IF_DIFFERENT)
file(REMOVE ${SITE}/site.js.new)
