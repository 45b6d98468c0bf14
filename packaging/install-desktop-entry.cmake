# Writes and installs the desktop entries at install time, since their Exec
# and Path keys are absolute paths under the prefix, which `cmake --install
# --prefix` and CPack choose only then. The menu's entry has the installed
# sample folder as its Path: the quiz reads programdata.txt and its sounds
# from its working directory. The entry a file manager offers for a question
# file runs vantorel-open, written here too with the programs' paths.
# Nothing is written into the build folder, which may be another user's (a
# home install from a build root made): each file is written beside its
# destination under a passing name, installed from there and removed.
# Set before this runs: desktop_template, open_template, open_script_template,
# desktop_bindir, desktop_libexecdir, desktop_sampledir, desktop_appdir
# (relative to the prefix or absolute).

function(under_prefix dir out)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

# install_written(TEMPLATE DIR TYPE NAME): TEMPLATE configured with the
# variables set here, installed into DIR as NAME, a FILE or a PROGRAM. A
# macro, not a function: file(INSTALL) lists what it installs for the
# install manifest in the scope it runs in.
macro(install_written template dir type name)
  set(passing "$ENV{DESTDIR}${dir}/.${name}.new")
  configure_file("${template}" "${passing}" @ONLY)
  file(INSTALL DESTINATION "${dir}" TYPE ${type} RENAME "${name}" FILES "${passing}")
  file(REMOVE "${passing}")
endmacro()

# An Exec argument: quoted when it holds a character the desktop entry format
# reserves, with ", `, $ and \ escaped inside the quotes; % is always doubled.
# The backslashes are then doubled again, as every string value escapes them.
function(exec_argument path out)
  string(REPLACE "%" "%%" arg "${path}")
  if(arg MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" arg "${arg}")
    string(REPLACE "\\" "\\\\" arg "${arg}")
    set(arg "\"${arg}\"")
  endif()
  set(${out} "${arg}" PARENT_SCOPE)
endfunction()

under_prefix("${desktop_bindir}" bindir)
under_prefix("${desktop_sampledir}" desktop_path)
string(REPLACE "\\" "\\\\" desktop_path "${desktop_path}")  # a string value escapes \ as \\
under_prefix("${desktop_appdir}" appdir)
exec_argument("${bindir}/vantorel" desktop_exec)
under_prefix("${desktop_libexecdir}" libexecdir)
exec_argument("${libexecdir}/vantorel-open" open_exec)
install_written("${desktop_template}" "${appdir}" FILE vantorel.desktop)
install_written("${open_template}" "${appdir}" FILE vantorel-open.desktop)

# The script's program paths, in single quotes for the shell.
function(shell_quoted path out)
  string(REPLACE "'" "'\\''" quoted "${path}")
  set(${out} "'${quoted}'" PARENT_SCOPE)
endfunction()
shell_quoted("${bindir}/vantorel" open_program)
shell_quoted("${bindir}/vantorel-questions" open_tool)
install_written("${open_script_template}" "${libexecdir}" PROGRAM vantorel-open)
