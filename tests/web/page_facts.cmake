# What the page's JavaScript states again of the program's C++, where the
# build cannot write it (the build writes the event kinds, the double-click
# limits and the virtual keys into the program's module: sharednumbers.js).
# web/page.js puts the font where platform/web/fontlookup.cpp reads it, the
# question file under the name window/mainwindow.cpp opens, and the two
# sounds, the right answer's first, under the names window/commands.cpp
# plays; the browser tests' driver (tests/web/scenarios.js) waits out the
# double-click time and place of platform/layer/windowmodel.h. Each is read
# from both files: one that differs, or that a file no longer states where
# this reads it, fails the test with both files, the C++ side's value
# (expected) and the JavaScript's (actual).
#
# cmake -DROOT=<source tree> -P page_facts.cmake
cmake_minimum_required(VERSION 3.25)

# Every match of `regex` in a file, its first group each; none stops the test.
function(read_values out file regex)
  file(READ ${ROOT}/${file} text)
  string(REGEX MATCHALL "${regex}" matches "${text}")
  set(values "")
  foreach(match ${matches})
    string(REGEX REPLACE "${regex}" "\\1" value "${match}")
    list(APPEND values ${value})
  endforeach()
  if(NOT values)
    message(FATAL_ERROR "${file} has nothing like ${regex}: where does it state it now?")
  endif()
  set(${out} "${values}" PARENT_SCOPE)
endfunction()

set(failures "")
function(expect what cpp_file expected js_file actual)
  if(NOT expected STREQUAL actual)
    list(JOIN expected ", " expected)
    list(JOIN actual ", " actual)
    string(APPEND failures "\n${what}: ${cpp_file} and ${js_file}"
           "\n  expected (C++):        ${expected}\n  actual (JavaScript):   ${actual}")
    set(failures "${failures}" PARENT_SCOPE)
  endif()
endfunction()

# Regular expressions without ";", which would split a match in two.
read_values(cpp platform/web/fontlookup.cpp "file->path = \"([^\"]+)\"")
read_values(js web/page.js "const FONT_PATH = '([^']+)'")
expect("the font's path" platform/web/fontlookup.cpp "${cpp}" web/page.js "${js}")

read_values(cpp window/mainwindow.cpp "OpenQuestionFile\\(\"([^\"]+)\"\\)")
read_values(js web/page.js "FS\\.writeFile\\('([^']+)', questionBytes\\)")
expect("the question file" window/mainwindow.cpp "${cpp}" web/page.js "${js}")

read_values(cpp window/commands.cpp "PlaySoundA\\(\"([^\"]+)\"")
read_values(js web/page.js "const SOUNDS = {right: '([^']+)'")
read_values(js_wrong web/page.js "const SOUNDS = {right: '[^']+', wrong: '([^']+)'}")
list(APPEND js ${js_wrong})
expect("the sounds, right then wrong" window/commands.cpp "${cpp}" web/page.js "${js}")

read_values(cpp platform/layer/windowmodel.h "constexpr int kDoubleClickMs = ([0-9]+)")
read_values(js tests/web/scenarios.js "DOUBLE_CLICK_MS = ([0-9]+)")
expect("the double-click time" platform/layer/windowmodel.h "${cpp}" tests/web/scenarios.js "${js}")

read_values(cpp platform/layer/windowmodel.h "constexpr int kDoubleClickSize = ([0-9]+)")
math(EXPR cpp "${cpp} / 2")
read_values(js tests/web/scenarios.js "DOUBLE_CLICK_HALF = ([0-9]+)")
expect("half the double-click size" platform/layer/windowmodel.h "${cpp}" tests/web/scenarios.js "${js}")

if(failures)
  message(FATAL_ERROR "The JavaScript and the C++ differ:${failures}")
endif()
message(STATUS "the page and the browser tests state the font, the question file, the sounds and the double-click limits as the C++ does")
