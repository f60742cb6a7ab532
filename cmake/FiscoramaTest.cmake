# fiscorama_test(<name> CORE|GUI SOURCES <files...> [LIBS <libs...>])
# A logic test links fiscorama_core only; a window test links fiscorama_gui and runs offscreen.
function(fiscorama_test name kind)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    if(kind STREQUAL "GUI")
        set_target_properties(${name} PROPERTIES AUTOMOC ON)
        target_link_libraries(${name} PRIVATE fiscorama_gui fiscorama_testsupport Qt6::Test
                              GTest::gtest ${T_LIBS})
        set(env "QT_QPA_PLATFORM=offscreen")
    else()
        target_link_libraries(${name} PRIVATE fiscorama_core GTest::gtest GTest::gtest_main ${T_LIBS})
        set(env "")
    endif()
    set(env "${env};LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp;ASAN_OPTIONS=detect_leaks=1")
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT "${env}"
                         DISCOVERY_TIMEOUT 60)
endfunction()
