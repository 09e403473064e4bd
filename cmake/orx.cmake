# Build options of the whole tree.
#   ORX_WERROR     every warning stops the build (CI builds with it on).
#   ORX_SANITIZER  "address" (AddressSanitizer with UndefinedBehaviorSanitizer) or "thread" (ThreadSanitizer);
#                  empty for a plain build. Each wants a build folder of its own (scripts/sanitize).
option(ORX_WERROR "Treat every compiler warning as an error" OFF)
set(ORX_SANITIZER "" CACHE STRING "Sanitizer to build with: empty, address or thread")
set_property(CACHE ORX_SANITIZER PROPERTY STRINGS "" address thread)

# The warnings every target gets; the product's code (libraries and programs, not tests) gets the stricter set
# below as well, since later code copies what the product does.
add_compile_options(-Wall -Wextra -Wno-unused-parameter)
set(ORX_PRODUCT_WARNINGS -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
if(ORX_WERROR)
    add_compile_options(-Werror)
endif()

# Settings a sanitized test run needs, given to every test through its environment. The suppression files
# name system libraries only.
set(ORX_SANITIZER_ENVIRONMENT "")
if(ORX_SANITIZER STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
    set(ORX_SANITIZER_ENVIRONMENT
        "ASAN_OPTIONS=detect_leaks=1:strict_init_order=1:detect_stack_use_after_return=1"
        "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/sanitizers/leak.supp:print_suppressions=0"
        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
elseif(ORX_SANITIZER STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
    set(ORX_SANITIZER_ENVIRONMENT
        "TSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/sanitizers/thread.supp:halt_on_error=1:second_deadlock_stack=1")
elseif(NOT ORX_SANITIZER STREQUAL "")
    message(FATAL_ERROR "ORX_SANITIZER must be empty, address or thread, not '${ORX_SANITIZER}'")
endif()

# orx_product_warnings(<target>): the stricter warnings, for a target of the product.
function(orx_product_warnings target)
    target_compile_options(${target} PRIVATE ${ORX_PRODUCT_WARNINGS})
endfunction()

# orx_library(<target> SOURCES <files...> DEPS <targets...> [PRIVATE_DEPS <targets...>])
# One static library per folder; what it needs is what it links. PRIVATE_DEPS are for what the folder uses
# inside its sources only (libpq, libcurl), so that their headers reach no layer above.
function(orx_library target)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
    if(NOT ARG_SOURCES)
        # A folder whose code is all in headers still gives a target others can link.
        set(empty ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
        file(WRITE ${empty} "")
        set(ARG_SOURCES ${empty})
    endif()
    add_library(${target} STATIC ${ARG_SOURCES})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    if(ARG_PRIVATE_DEPS)
        target_link_libraries(${target} PRIVATE ${ARG_PRIVATE_DEPS})
    endif()
    orx_product_warnings(${target})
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
    # Every test program prints texts in failure messages as text (the printer must be seen by every
    # translation unit that compares a QString, or the programs would disagree on how one prints).
    target_compile_options(${target} PRIVATE -include ${CMAKE_SOURCE_DIR}/platform/testing/qstring_printer.h)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        NO_PRETTY_VALUES
        PROPERTIES TIMEOUT 120)
    # The environment of every test of the program. It is set by a file CTest reads after the discovered tests,
    # because a list given to the discovery's PROPERTIES is taken apart into property names and values.
    set(environment "QT_QPA_PLATFORM=offscreen" "ORX_SOURCE_DIR=${CMAKE_SOURCE_DIR}" ${ORX_SANITIZER_ENVIRONMENT})
    set(environment_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake)
    file(WRITE ${environment_file}
        "if(${target}_TESTS)\n"
        "    set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT \"${environment}\")\n"
        "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${environment_file})
endfunction()
