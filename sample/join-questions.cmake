# Joins the UTF-8 question files of QUESTION_DIR in name order and converts them
# with ICONV to CP932 into OUTPUT. Each file is converted on its own first, so
# that a character CP932 cannot hold is reported with its file, and the build
# stops; OUTPUT is then not written.
# Usage: cmake -DQUESTION_DIR=... -DOUTPUT=... -DICONV=... -P join-questions.cmake
foreach(var QUESTION_DIR OUTPUT ICONV)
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
set(probe ${OUTPUT}.probe)
file(REMOVE ${OUTPUT})
file(WRITE ${joined} "")
foreach(file IN LISTS files)
  execute_process(COMMAND ${ICONV} -f UTF-8 -t CP932 ${file}
                  OUTPUT_FILE ${probe} ERROR_VARIABLE error RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    file(REMOVE ${joined} ${probe})
    message(FATAL_ERROR "${file}: not convertible to CP932: ${error}")
  endif()
  file(READ ${file} text)
  # A file that does not end with a line end would run into the next file's
  # first line; an empty line between files is harmless.
  if(NOT text MATCHES "\n$")
    string(APPEND text "\n")
  endif()
  file(APPEND ${joined} "${text}")
endforeach()

execute_process(COMMAND ${ICONV} -f UTF-8 -t CP932 ${joined}
                OUTPUT_FILE ${OUTPUT} ERROR_VARIABLE error RESULT_VARIABLE rc)
file(REMOVE ${joined} ${probe})
if(NOT rc EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "joined question files not convertible to CP932: ${error}")
endif()
