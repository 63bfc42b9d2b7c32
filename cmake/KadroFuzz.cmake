# Fuzz targets: a libFuzzer program under clang with KADRO_FUZZ, and always a replay
# test that feeds the target's seed corpus through the same entry point. Beside each
# program, <name>.target tells scripts/fuzz its seed corpus and its dictionary.

# kadro_add_fuzzer(<name> SOURCES <files...> LIBS <targets...> CORPUS <folder> [DICT <file>])
function(kadro_add_fuzzer name)
    cmake_parse_arguments(ARG "" "CORPUS;DICT" "SOURCES;LIBS" ${ARGN})
    add_executable(${name}_replay ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/fuzz/ReplayMain.cpp)
    target_link_libraries(${name}_replay PRIVATE ${ARG_LIBS})
    target_include_directories(${name}_replay PRIVATE "${PROJECT_SOURCE_DIR}/fuzz")
    set_target_properties(${name}_replay PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzzers")
    add_test(NAME fuzz_replay.${name} COMMAND ${name}_replay ${ARG_CORPUS})
    set_tests_properties(fuzz_replay.${name} PROPERTIES ENVIRONMENT "KADRO_HOST=headless")
    if(KADRO_FUZZ_PROGRAMS)
        add_executable(${name} ${ARG_SOURCES})
        target_compile_options(${name} PRIVATE -fsanitize=fuzzer ${KADRO_SANITIZER_FLAGS})
        target_link_options(${name} PRIVATE -fsanitize=fuzzer ${KADRO_SANITIZER_FLAGS})
        target_link_libraries(${name} PRIVATE ${ARG_LIBS})
        target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/fuzz")
        set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzzers")
        file(WRITE "${CMAKE_BINARY_DIR}/fuzzers/${name}.target" "corpus=${ARG_CORPUS}\ndict=${ARG_DICT}\n")
    endif()
endfunction()
