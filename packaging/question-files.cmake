# The question-file format for users, from its one source, the README's
# section "Writing question files": on Linux copied whole into the installed
# documentation (question-files.md, compressed as Debian does); on Windows
# into the English part of the read-me, whose Japanese part takes the limits
# from the question bank's headers and the picture names from
# resources/pictures.txt. Included by packaging/CMakeLists.txt; sets
# VANTOREL_QUESTION_FILES (the section) and the VANTOREL_LIMIT_* values.
set(readme_file ${PROJECT_SOURCE_DIR}/README.md)
file(READ ${readme_file} readme)
string(FIND "${readme}" "\n## Writing question files\n" start)
if(start EQUAL -1)
  message(FATAL_ERROR "README.md has no section \"Writing question files\"")
endif()
math(EXPR start "${start} + 1")
string(SUBSTRING "${readme}" ${start} -1 section)
string(FIND "${section}" "\n## " end)
string(SUBSTRING "${section}" 0 ${end} section)
string(REGEX REPLACE "\n+$" "\n" VANTOREL_QUESTION_FILES "${section}")

# limit_value(HEADER NAME VAR): the value of the enumerator NAME in HEADER.
function(limit_value header name var)
  file(STRINGS ${PROJECT_SOURCE_DIR}/${header} line REGEX "^ *${name} = [0-9]+")
  string(REGEX REPLACE "^ *${name} = ([0-9]+).*" "\\1" value "${line}")
  if(NOT value MATCHES "^[0-9]+$")
    message(FATAL_ERROR "no ${name} in ${header}")
  endif()
  set(${var} ${value} PARENT_SCOPE)
endfunction()
limit_value(question/loadquestion.h MAX_CHOICES VANTOREL_LIMIT_CHOICES)
limit_value(question/questionfile.h CHOICE_TEXT_SIZE text_size)
limit_value(question/questionfile.h QUESTION_LINE_SIZE line_size)
limit_value(question/questionfile.h MAX_QUESTIONS VANTOREL_LIMIT_QUESTIONS)
# The sizes hold a terminating zero.
math(EXPR VANTOREL_LIMIT_TEXT_BYTES "${text_size} - 1")
math(EXPR VANTOREL_LIMIT_TEXT_CHARACTERS "${VANTOREL_LIMIT_TEXT_BYTES} / 2")
math(EXPR VANTOREL_LIMIT_LINE_BYTES "${line_size} - 1")

# The picture names, six a line.
file(STRINGS ${PROJECT_SOURCE_DIR}/resources/pictures.txt picture_lines REGEX "^[A-Za-z0-9_]+ ")
set(VANTOREL_PICTURE_NAMES "")
set(count 0)
foreach(line IN LISTS picture_lines)
  string(REGEX REPLACE " .*" "" name "${line}")
  if(count GREATER 0 AND count EQUAL 6)
    string(APPEND VANTOREL_PICTURE_NAMES "\n")
    set(count 0)
  endif()
  if(count EQUAL 0)
    string(APPEND VANTOREL_PICTURE_NAMES "  ${name}")
  else()
    string(APPEND VANTOREL_PICTURE_NAMES ", ${name}")
  endif()
  math(EXPR count "${count} + 1")
endforeach()
list(LENGTH picture_lines VANTOREL_PICTURE_COUNT)

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${readme_file}
  ${PROJECT_SOURCE_DIR}/question/loadquestion.h ${PROJECT_SOURCE_DIR}/question/questionfile.h
  ${PROJECT_SOURCE_DIR}/resources/pictures.txt)
