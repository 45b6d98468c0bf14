# Writes the Linux table of the program's bitmap resources: for each name, the
# file PICTURE_DIR/NAME.bmp without its 14-byte file header (what Windows keeps
# as a BITMAP resource) as a byte array, then embedded_bitmaps[] ending with a
# null name. Run as: cmake -DPICTURE_DIR=... -DNAMES=a;b -DOUTPUT=... -P this
set(file_header_size 14)
set(code "// Generated from resources/pictures by cmake/embed-bitmaps.cmake.\n")
string(APPEND code "#include \"layer/resources.h\"\n\nnamespace {\n")
set(entries "")
foreach(name IN LISTS NAMES)
  set(file ${PICTURE_DIR}/${name}.bmp)
  file(SIZE ${file} size)
  file(READ ${file} magic LIMIT 2)
  if(NOT magic STREQUAL "BM" OR size LESS_EQUAL file_header_size)
    message(FATAL_ERROR "${file} is not a bitmap file")
  endif()
  file(READ ${file} hex OFFSET ${file_header_size} HEX)
  # 16 bytes to a line, each as 0xNN,
  string(REPEAT "[0-9a-f]" 32 line_of_hex)
  string(REGEX REPLACE "(${line_of_hex})" "\\1\n" hex "${hex}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND code "const unsigned char bitmap_${name}[] = {\n${bytes}\n};\n")
  string(APPEND entries "  {\"${name}\", bitmap_${name}, sizeof bitmap_${name}},\n")
endforeach()
string(APPEND code "}  // namespace\n\nconst EmbeddedBitmap embedded_bitmaps[] = {\n")
string(APPEND code "${entries}  {nullptr, nullptr, 0},\n};\n")
file(WRITE ${OUTPUT}.tmp "${code}")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
