# quillet_add_test(NAME name [LABEL label] [GUI] SOURCES ... LIBS ...)
# One GoogleTest executable; each test case becomes a CTest test with the label.
# The test main points every user folder at a temporary folder before any test runs.
include(GoogleTest)
function(quillet_add_test)
    cmake_parse_arguments(T "GUI" "NAME;LABEL;TIMEOUT" "SOURCES;LIBS" ${ARGN})
    if(NOT T_LABEL)
        set(T_LABEL unit)
    endif()
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 120)
    endif()
    add_executable(${T_NAME} ${T_SOURCES})
    quillet_target_defaults(${T_NAME})
    if(T_GUI)
        set(main quillet_testmain_gui)
    else()
        set(main quillet_testmain_core)
    endif()
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} ${main} GTest::gtest GTest::gmock)
    # One variable only: the discovered tests lose every entry of a list after the first. The
    # GUI test main turns the browser engine's sandbox off itself.
    gtest_discover_tests(${T_NAME}
        DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS ${T_LABEL} TIMEOUT ${T_TIMEOUT} ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endfunction()
