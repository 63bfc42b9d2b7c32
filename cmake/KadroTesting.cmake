# Test registration: every test case of a GoogleTest program becomes one CTest test.

include(GoogleTest)
find_package(GTest REQUIRED)

# kadro_add_test(<name> SOURCES <files...> LIBS <targets...>)
function(kadro_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "KADRO_HOST=headless;KADRO_RUN_DIR=${KADRO_RUN_DIR}")
endfunction()
