# Precompiled headers: the standard and formatting headers nearly every file includes are compiled once per
# build, in one header that every library and program of the engine, the game and the tools reuses, and once
# more with the test framework for the tests. Only outside headers go in, so that an edit to our own headers
# rebuilds no more than it did, and the precompiled header reads the same in every checkout (a compiler cache
# then shares it). A compiler cache needs the sloppiness the presets give it for them.
option(VELMORA_PCH "Precompile the standard, formatting and test headers" ON)
set(velmora_pch_headers <algorithm> <array> <chrono> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem>
    <functional> <limits> <map> <memory> <optional> <set> <span> <string> <string_view> <unordered_map> <utility>
    <vector> <fmt/format.h>)
if(VELMORA_PCH)
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/precompiled/empty.cpp CONTENT "")
    add_library(velmora_pch OBJECT ${CMAKE_BINARY_DIR}/precompiled/empty.cpp)
    target_link_libraries(velmora_pch PRIVATE fmt::fmt)
    target_precompile_headers(velmora_pch PRIVATE ${velmora_pch_headers})
endif()

# velmora_precompiled(TARGET [TESTS]): TARGET's files start from the shared precompiled header (with TESTS,
# the tests' one).
function(velmora_precompiled target)
    if(NOT VELMORA_PCH)
        return()
    endif()
    # The precompiled header was made with the formatting library's definitions, which every user must share.
    target_link_libraries(${target} PRIVATE fmt::fmt)
    if("TESTS" IN_LIST ARGN)
        if(NOT TARGET velmora_test_pch)
            add_library(velmora_test_pch OBJECT ${CMAKE_BINARY_DIR}/precompiled/empty.cpp)
            target_link_libraries(velmora_test_pch PRIVATE fmt::fmt GTest::gtest)
            target_precompile_headers(velmora_test_pch PRIVATE ${velmora_pch_headers} <gtest/gtest.h>)
        endif()
        target_precompile_headers(${target} REUSE_FROM velmora_test_pch)
    else()
        target_precompile_headers(${target} REUSE_FROM velmora_pch)
    endif()
endfunction()

# velmora_library(NAME folder DEPS ...): one static library per engine or game folder, built from every .cpp in it.
function(velmora_library name dir)
    cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    if(sources)
        add_library(${name} STATIC ${sources})
        velmora_precompiled(${name})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# velmora_test(NAME folder DEPS ...): one test program per tests/ folder, registered with CTest.
function(velmora_test name dir)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    add_executable(${name} ${sources})
    velmora_precompiled(${name} TESTS)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} velmora_testsupport GTest::gtest)
    target_compile_definitions(${name} PRIVATE VELMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "VELMORA_CONTENT=${PROJECT_SOURCE_DIR}/content")
endfunction()
