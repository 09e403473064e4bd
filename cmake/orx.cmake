# orx_library(<target> SOURCES <files...> DEPS <targets...>)
# One static library per folder; what it needs is what it links.
function(orx_library target)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    if(NOT ARG_SOURCES)
        # A folder whose code is all in headers still gives a target others can link.
        set(empty ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
        file(WRITE ${empty} "")
        set(ARG_SOURCES ${empty})
    endif()
    add_library(${target} STATIC ${ARG_SOURCES})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()

# orx_tests(<target> SOURCES <files...> DEPS <targets...>)
# One test executable per folder; every GoogleTest case becomes one CTest test.
function(orx_tests target)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    if(NOT ARG_SOURCES)
        return()
    endif()
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        NO_PRETTY_VALUES
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ORX_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
                   TIMEOUT 120)
endfunction()
