# Compiler settings shared by every target of the project.

option(KADRO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(KADRO_WERROR "Treat warnings as errors" OFF)
option(KADRO_FUZZ "Build the fuzz targets as libFuzzer programs (clang only)" OFF)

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

if(KADRO_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# Fuzz builds instrument every library for coverage; the fuzz programs add the driver,
# every other program links the coverage runtime alone.
if(KADRO_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_compile_options(-fsanitize=fuzzer-no-link)
    add_link_options(-fsanitize=fuzzer-no-link)
endif()

# The run folder: the programs, the driver and the game folder live together.
set(KADRO_RUN_DIR "${CMAKE_BINARY_DIR}/run")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/lib")
