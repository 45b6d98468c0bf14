# The hardening of the optimised builds (Release, RelWithDebInfo, MinSizeRel):
# what Debian's dpkg-buildflags gives for hardening=+all (stack protector,
# fortified C library calls, read-only relocations bound at start, PIE), with
# stack-clash protection and control-flow protection, which hardening-check
# also looks for. For Windows (mingw-w64) the stack protector and fortified
# calls, with the PE image flags (relocatable, non-executable data, a 64-bit
# address space for relocation).
#
# Debug builds stay plain (fortified calls need optimisation), and so do the
# sanitizer and fuzz builds, whose instrumentation is the check there.
if(VANTOREL_SANITIZE OR VANTOREL_FUZZ)
  return()
endif()
# WebAssembly (the browser build) has none of what these guard: return
# addresses live outside the program's memory, calls go only to declared
# functions, and the module is never mapped executable; the C library there
# (musl) has no fortified calls.
if(EMSCRIPTEN)
  return()
endif()

set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
# -U first: some compilers define _FORTIFY_SOURCE themselves.
add_compile_options(
  "$<${optimised}:-fstack-protector-strong;-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>"
  "$<${optimised}:-Wformat;-Werror=format-security>")

if(WIN32)
  # Given at the link too, the flag makes the driver link libssp, where
  # mingw-w64 keeps the stack protector's checks and the fortified calls.
  add_link_options(
    "$<${optimised}:-fstack-protector-strong>"
    "$<${optimised}:LINKER:--dynamicbase,--nxcompat,--high-entropy-va>")
else()
  add_compile_options("$<${optimised}:-fstack-clash-protection;-fcf-protection>")
  add_link_options("$<${optimised}:LINKER:-z,relro,-z,now>")
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()
