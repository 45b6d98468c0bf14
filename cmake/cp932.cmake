# Sources that hold the quiz's own Japanese texts are compiled to CP932 bytes,
# the encoding every text of the program is in. GCC (the Linux and Windows
# builds) recodes string literals itself. Clang (the fuzzing build) cannot, but
# keeps the bytes of a literal as they stand: it compiles a copy of the source
# that iconv has recoded, in place of the original.
function(vantorel_cp932_sources target)
  foreach(source ${ARGN})
    get_filename_component(path ${source} ABSOLUTE)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      set_source_files_properties(${path} TARGET_DIRECTORY ${target} PROPERTIES
        COMPILE_OPTIONS "-finput-charset=UTF-8;-fexec-charset=CP932")
    else()
      file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${path})
      set(copy ${CMAKE_CURRENT_BINARY_DIR}/cp932/${target}/${name})
      get_filename_component(dir ${copy} DIRECTORY)
      add_custom_command(OUTPUT ${copy}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
        COMMAND iconv -f UTF-8 -t CP932 ${path} -o ${copy}
        DEPENDS ${path} VERBATIM)
      set_source_files_properties(${path} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
      set_source_files_properties(${copy} PROPERTIES COMPILE_OPTIONS "-Wno-invalid-source-encoding")
      target_sources(${target} PRIVATE ${copy})
      # The copy's own quoted includes are found beside the original.
      get_filename_component(origin ${path} DIRECTORY)
      target_include_directories(${target} PRIVATE ${origin})
    endif()
  endforeach()
endfunction()
