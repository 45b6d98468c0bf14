# The manual pages, vantorel(6) and vantorel-questions(1), in English and in
# Japanese, made by scdoc from their sources in docs/man/ and compressed as Debian installs them (gzip -9n:
# no name or time in the file). Each page is dated with the version's release
# day, so that the same sources always make the same bytes. Included by
# packaging/CMakeLists.txt on Linux; installs into the manual's sections.
find_program(VANTOREL_SCDOC scdoc REQUIRED)
find_program(VANTOREL_GZIP gzip REQUIRED)
execute_process(COMMAND date -u -d "${VANTOREL_RELEASE_DATE}" +%s
  OUTPUT_VARIABLE release_epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

set(man_outputs "")
# Each page in English and in Japanese (docs/man/ja/, the same text), the
# Japanese one where man looks for a Japanese locale's pages (man/ja/manN).
# groff breaks Japanese lines, which have no blanks, only with its Japanese
# rules, which the page asks for itself: man passes no -mja.
foreach(language "" ja)
  if(language)
    set(man_dir ${CMAKE_CURRENT_BINARY_DIR}/man/${language})
    set(source_dir ${PROJECT_SOURCE_DIR}/docs/man/${language})
    set(install_dir ${CMAKE_INSTALL_MANDIR}/${language})
    set(localise "1a .mso ${language}.tmac")
  else()
    set(man_dir ${CMAKE_CURRENT_BINARY_DIR}/man)
    set(source_dir ${PROJECT_SOURCE_DIR}/docs/man)
    set(install_dir ${CMAKE_INSTALL_MANDIR})
    set(localise "")
  endif()
  foreach(page vantorel.6 vantorel-questions.1)
    set(source ${source_dir}/${page}.scd)
    string(REGEX REPLACE ".*\\." "" section ${page})
    add_custom_command(
      OUTPUT ${man_dir}/${page} ${man_dir}/${page}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${man_dir}
      COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${release_epoch}
              sh -c "\"$0\" <\"$1\" >\"$3.roff\" && sed -e \"$2\" \"$3.roff\" >\"$3\"" ${VANTOREL_SCDOC} ${source}
              "${localise}" ${man_dir}/${page}
      COMMAND ${VANTOREL_GZIP} -9nkf ${man_dir}/${page}
      DEPENDS ${source}
      COMMENT "Writing the manual page ${language}${page}"
      VERBATIM)
    list(APPEND man_outputs ${man_dir}/${page}.gz)
    install(FILES ${man_dir}/${page}.gz DESTINATION ${install_dir}/man${section})
  endforeach()
endforeach()
add_custom_target(manpages ALL DEPENDS ${man_outputs})
