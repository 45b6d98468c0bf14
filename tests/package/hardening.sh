# check_hardening PROGRAM BUILD_DIR: an installed, stripped PROGRAM has every
# protection of the hardened builds. What the ELF file itself shows is read
# with readelf (PIE, read-only relocations bound at start, a stack that is
# not executable, the stack protector's and the fortified calls' imports)
# and must agree with hardening-check, which must find every protection.
# Two of hardening-check's answers depend on more than the flags, and are
# then taken from the same program unstripped in BUILD_DIR (found by its
# build id), whose debugging information records the options each part was
# compiled with:
# - "Stack clash protection: unknown": the probes appear only in functions
#   with large or variable stack frames, and a program may have none;
# - "Control flow integrity: no": the linker marks a program only when every
#   object in it is marked, the C library's start files too, which on some
#   systems are not.
# A build without debugging information (no -g, as CMAKE_BUILD_TYPE=Release)
# has no record to read: the check says so and leaves those two answers
# unconfirmed, unless the start files are marked and the program is not.
# Sourced, not run; uses fail from common.sh.
check_hardening() {
  local program=$1 build=$2 report line id unstripped="" found="" producers=""
  report=$(hardening-check "$program" 2>&1)
  echo "$report"
  check_elf_protections "$program"
  id=$(build_id "$program")
  [ -n "$id" ] || fail "$program has no build id to find its unstripped build by"
  while IFS= read -r -d '' candidate; do
    [ "$(build_id "$candidate")" = "$id" ] || continue
    found=$candidate
    if readelf -S "$candidate" | grep -q '\.debug_info'; then
      unstripped=$candidate
      break
    fi
  done < <(find "$build" -type f -name "$(basename "$program")" -print0)
  if [ -n "$unstripped" ]; then
    producers=$(readelf --debug-dump=info "$unstripped" 2>/dev/null | sed -n 's/.*DW_AT_producer.*: //p' | sort -u)
  elif [ -n "$found" ]; then
    echo "NOTE: no copy of $(basename "$program") in $build has debugging information (a build without -g, as CMAKE_BUILD_TYPE=Release): the options its parts were compiled with cannot be read"
  else
    fail "$program: no program of build id $id in $build"
  fi

  while IFS= read -r line; do
    case "$line" in
      *"Stack clash protection: unknown"*)
        if [ -n "$unstripped" ]; then
          compiled_with "$producers" -fstack-clash-protection ||
            fail "$program: no stack-clash probes, and not every part was compiled with -fstack-clash-protection"
        elif [ -n "$found" ]; then
          echo "NOTE: $program: stack-clash protection unconfirmed (no probes found, no debugging information)"
        fi ;;
      *"Control flow integrity: no"*)
        start_files_marked &&
          fail "$program: not marked for control-flow protection although the C library's start files are"
        if [ -n "$unstripped" ]; then
          compiled_with "$producers" -fcf-protection ||
            fail "$program: not every part was compiled with -fcf-protection"
        elif [ -n "$found" ]; then
          echo "NOTE: $program: control-flow protection unconfirmed (the C library's start files are unmarked, no debugging information)"
        fi ;;
      *": no"*|*": unknown"*) fail "$program:${line%%:*}: ${line#*: }" ;;
    esac
  done < <(printf '%s\n' "$report" | tail -n +2)
}

# check_elf_protections PROGRAM: what the ELF file shows of the hardening,
# whatever else the build kept: a position-independent executable, relocations
# made read-only after they are bound at start, no executable stack, and
# imports of the stack protector's failure and of fortified C library calls.
check_elf_protections() {
  local program=$1 segments dynamic symbols
  segments=$(readelf -lW "$program" 2>&1)
  dynamic=$(readelf -dW "$program" 2>&1)
  symbols=$(readelf --dyn-syms -W "$program" 2>&1)
  readelf -hW "$program" | grep -q 'Type: *DYN' && grep -q 'FLAGS_1.*PIE' <<<"$dynamic" ||
    fail "$program: readelf finds no position-independent executable"
  grep -q 'GNU_RELRO' <<<"$segments" || fail "$program: readelf finds no GNU_RELRO segment"
  grep -q 'BIND_NOW' <<<"$dynamic" || fail "$program: readelf finds no BIND_NOW"
  grep -q 'GNU_STACK' <<<"$segments" && ! grep 'GNU_STACK' <<<"$segments" | grep -q 'RWE' ||
    fail "$program: readelf finds an executable stack or none marked"
  grep -q ' UND __stack_chk_fail\b' <<<"$symbols" || fail "$program: readelf finds no import of __stack_chk_fail"
  grep -q -E ' UND __[a-z0-9_]+_chk\b' <<<"$symbols" || fail "$program: readelf finds no fortified call imported"
}

# build_id FILE: the GNU build id of an ELF file.
build_id() {
  readelf -n "$1" 2>/dev/null | sed -n 's/.*Build ID: //p'
}

# compiled_with PRODUCERS OPTION: every compile unit's producer line (one a
# line; none means there was nothing to read) names OPTION.
compiled_with() {
  [ -n "$1" ] && ! printf '%s\n' "$1" | grep -v -q -e "$2"
}

# start_files_marked: the C library's start file for PIE programs carries
# the x86 IBT and SHSTK marks that the linker needs from every object.
start_files_marked() {
  readelf -n "$(cc -print-file-name=Scrt1.o)" 2>/dev/null | grep -q 'IBT, SHSTK'
}
