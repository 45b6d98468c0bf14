# The manual pages, vantorel(6) and vantorel-questions(1), made by scdoc from
# their sources in docs/man/ and compressed as Debian installs them (gzip -9n:
# no name or time in the file). Each page is dated with the version's release
# day, so that the same sources always make the same bytes. Included by
# packaging/CMakeLists.txt on Linux; installs into the manual's sections.
find_program(VANTOREL_SCDOC scdoc REQUIRED)
find_program(VANTOREL_GZIP gzip REQUIRED)
execute_process(COMMAND date -u -d "${VANTOREL_RELEASE_DATE}" +%s
  OUTPUT_VARIABLE release_epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

set(man_dir ${CMAKE_CURRENT_BINARY_DIR}/man)
set(man_outputs "")
foreach(page vantorel.6 vantorel-questions.1)
  set(source ${PROJECT_SOURCE_DIR}/docs/man/${page}.scd)
  string(REGEX REPLACE ".*\\." "" section ${page})
  add_custom_command(
    OUTPUT ${man_dir}/${page} ${man_dir}/${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${man_dir}
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${release_epoch}
            sh -c "\"$0\" <\"$1\" >\"$2\"" ${VANTOREL_SCDOC} ${source} ${man_dir}/${page}
    COMMAND ${VANTOREL_GZIP} -9nkf ${man_dir}/${page}
    DEPENDS ${source}
    COMMENT "Writing the manual page ${page}"
    VERBATIM)
  list(APPEND man_outputs ${man_dir}/${page}.gz)
  install(FILES ${man_dir}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
add_custom_target(manpages ALL DEPENDS ${man_outputs})
