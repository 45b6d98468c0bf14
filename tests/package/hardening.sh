# check_hardening PROGRAM BUILD_DIR: hardening-check on an installed, stripped
# PROGRAM must find every protection. Two of its answers depend on more than
# the flags, and are then taken from the same program unstripped in BUILD_DIR
# (found by its build id), whose debugging information records the options
# each part was compiled with:
# - "Stack clash protection: unknown": the probes appear only in functions
#   with large or variable stack frames, and a program may have none;
# - "Control flow integrity: no": the linker marks a program only when every
#   object in it is marked, the C library's start files too, which on some
#   systems are not.
# Sourced, not run; uses fail from common.sh.
check_hardening() {
  local program=$1 build=$2 report line id unstripped producers
  report=$(hardening-check "$program" 2>&1)
  echo "$report"
  id=$(build_id "$program")
  unstripped=""
  while IFS= read -r -d '' candidate; do
    if [ "$(build_id "$candidate")" = "$id" ] && readelf -S "$candidate" | grep -q '\.debug_info'; then
      unstripped=$candidate
      break
    fi
  done < <(find "$build" -type f -name "$(basename "$program")" -print0)
  producers=""
  [ -n "$unstripped" ] &&
    producers=$(readelf --debug-dump=info "$unstripped" 2>/dev/null | sed -n 's/.*DW_AT_producer.*: //p' | sort -u)

  while IFS= read -r line; do
    case "$line" in
      *"Stack clash protection: unknown"*)
        compiled_with "$producers" -fstack-clash-protection ||
          fail "$program: no stack-clash probes, and not every part was compiled with -fstack-clash-protection" ;;
      *"Control flow integrity: no"*)
        compiled_with "$producers" -fcf-protection ||
          fail "$program: not every part was compiled with -fcf-protection"
        start_files_marked &&
          fail "$program: not marked for control-flow protection although the C library's start files are" ;;
      *": no"*|*": unknown"*) fail "$program:${line%%:*}: ${line#*: }" ;;
    esac
  done < <(printf '%s\n' "$report" | tail -n +2)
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
