# Compiler settings shared by every target of the project.

option(KADRO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(KADRO_WERROR "Treat warnings as errors" OFF)
option(KADRO_FUZZ "Build the fuzz targets as libFuzzer programs with both sanitizers (clang only)" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

find_program(KADRO_CCACHE ccache)
if(KADRO_CCACHE)
    set(CMAKE_C_COMPILER_LAUNCHER "${KADRO_CCACHE}")
    set(CMAKE_CXX_COMPILER_LAUNCHER "${KADRO_CCACHE}")
endif()

add_compile_options(-Wall -Wextra)
if(KADRO_WERROR)
    add_compile_options(-Werror)
endif()

# Fuzz builds (clang) always carry both sanitizers: a fuzz run must stop on any
# out-of-bounds access or undefined behaviour in the libraries it drives, not only on
# a crash. They instrument every library for coverage too; the fuzz programs add the
# driver, every other program links the coverage runtime alone.
set(KADRO_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined)
# g++ leaves a float to integer conversion out of range out of "undefined"; clang has it in.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    list(APPEND KADRO_SANITIZER_FLAGS -fsanitize=float-cast-overflow -fno-sanitize-recover=float-cast-overflow)
endif()
if(KADRO_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(KADRO_FUZZ_PROGRAMS ON)
    add_compile_options(-fsanitize=fuzzer-no-link)
    add_link_options(-fsanitize=fuzzer-no-link)
endif()

if(KADRO_SANITIZE OR KADRO_FUZZ_PROGRAMS)
    # Line tables are all a sanitizer report needs; full debug information makes the
    # instrumented tree several times larger.
    add_compile_options(${KADRO_SANITIZER_FLAGS} -fno-omit-frame-pointer -g1)
    add_link_options(-fsanitize=address,undefined)
endif()

# The run folder: the programs, the driver and the game folder live together.
set(KADRO_RUN_DIR "${CMAKE_BINARY_DIR}/run")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/lib")
