# Writes and installs the desktop entry at install time, since its Exec and
# Path keys are absolute paths under the prefix, which `cmake --install
# --prefix` and CPack choose only then. Path is the installed sample folder:
# the quiz reads programdata.txt and its sounds from its working directory.
# Set before this runs: desktop_template, desktop_workdir, desktop_bindir,
# desktop_sampledir, desktop_appdir (relative to the prefix or absolute).

function(under_prefix dir out)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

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
# Installs to different places may run at once (a package and a staging
# test): each writes its entry in a folder of its own.
string(MD5 destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(entry "${desktop_workdir}/${destination}/vantorel.desktop")
configure_file("${desktop_template}" "${entry}" @ONLY)
file(INSTALL DESTINATION "${appdir}" TYPE FILE FILES "${entry}")
