# Test registration: every test case of a GoogleTest program becomes one CTest test.

include(GoogleTest)
find_package(GTest REQUIRED)

# kadro_add_test(<name> SOURCES <files...> LIBS <targets...> [TIMEOUT <seconds>])
# TIMEOUT (default 300) is each test case's limit; programs that play whole sub levels take more.
function(kadro_add_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
    gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "KADRO_HOST=headless" TIMEOUT ${ARG_TIMEOUT})
endfunction()

# kadro_add_test_folder(<name> LIBS <targets...> [TIMEOUT <seconds>]): one test program from
# every *.cpp of the calling folder (a tests/ folder that several parts of a library add to).
function(kadro_add_test_folder name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    if(sources)
        kadro_add_test(${name} SOURCES ${sources} LIBS ${ARG_LIBS} TIMEOUT ${ARG_TIMEOUT})
    endif()
endfunction()
