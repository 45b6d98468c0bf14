# Joins the UTF-8 question files of QUESTION_DIR in name order, without the
# lines that begin with // (the developers' notes), and converts
# them to CP932 into OUTPUT with the question checker's own conversion
# (CONVERTER to-cp932), which also checks the result as the quiz would load
# it. A character CP932 cannot hold, or an error box the quiz would show,
# stops the build; OUTPUT is then not left behind, and the joined UTF-8 text
# is kept beside it, with the line where each file starts, to find the place.
# With -DLINE_END=CRLF every line ends in CR LF, as Windows' own editors
# expect (the converter keeps line ends as they are).
# Usage: cmake -DQUESTION_DIR=... -DOUTPUT=... -DCONVERTER=... [-DLINE_END=CRLF] -P join-questions.cmake
foreach(var QUESTION_DIR OUTPUT CONVERTER)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "join-questions.cmake: ${var} is not set")
  endif()
endforeach()

file(GLOB files ${QUESTION_DIR}/*.txt)
list(SORT files)
if(NOT files)
  message(FATAL_ERROR "no question files in ${QUESTION_DIR}")
endif()

set(joined ${OUTPUT}.utf8)
file(REMOVE ${OUTPUT})
file(WRITE ${joined} "")
set(line 1)
set(starts "")
foreach(file IN LISTS files)
  file(READ ${file} text)
  # Lines beginning with // are notes for the developers, kept in the UTF-8
  # sources only; other lines between blocks reach the user who copies the
  # file.
  string(REGEX REPLACE "\n//[^\n]*" "" text "\n${text}")
  string(REGEX REPLACE "^\n+" "" text "${text}")
  # A file that does not end with a line end would run into the next file's
  # first line; an empty line between files is harmless.
  if(NOT text MATCHES "\n$")
    string(APPEND text "\n")
  endif()
  if(LINE_END STREQUAL "CRLF")
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
  endif()
  file(APPEND ${joined} "${text}")
  get_filename_component(name ${file} NAME)
  string(APPEND starts "\n  line ${line}: ${name}")
  string(REGEX MATCHALL "\n" ends "${text}")
  list(LENGTH ends count)
  math(EXPR line "${line} + ${count}")
endforeach()

execute_process(COMMAND ${CONVERTER} to-cp932 ${joined} ${OUTPUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "the sample questions do not convert to CP932 or would not run; "
                      "the lines above are those of ${joined}, where the files start at:${starts}")
endif()
file(REMOVE ${joined})
