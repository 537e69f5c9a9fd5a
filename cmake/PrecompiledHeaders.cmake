# The standard, glm and gtest headers nearly every file includes are compiled once per build and
# shared by every target of the same compile flags.
# GCC forgets, for what comes from a precompiled header, that it lies in a system header: its
# optimiser's warnings (array bounds, null dereference) then fire inside the standard library for
# our calls. So GCC's optimised builds go without; unoptimised ones and Clang's use them.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(_precompiledDefault OFF)
else()
    set(_precompiledDefault ON)
endif()
option(GLOOMFEN_PRECOMPILED_HEADERS "Compile the heavy library headers once per build" ${_precompiledDefault})

set(GLOOMFEN_ENGINE_HEADERS
    <algorithm> <any> <array> <atomic> <chrono> <coroutine> <deque> <filesystem> <functional> <iomanip>
    <map> <memory> <mutex> <optional> <set> <sstream> <string> <string_view> <typeindex> <unordered_map>
    <variant> <vector> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json_fwd.hpp>)
set(GLOOMFEN_TEST_HEADERS ${GLOOMFEN_ENGINE_HEADERS} <gtest/gtest.h>)

# The compiler cache keys a file by its precompiled header only when told to; without this it
# compiles every such file itself.
if(GLOOMFEN_PRECOMPILED_HEADERS AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# An owner is an object library of one empty file that has only what every user of its headers
# has: GCC refuses a precompiled header made with a definition the file compiled lacks.
set(GLOOMFEN_PRECOMPILED_EMPTY_SOURCE ${CMAKE_CURRENT_LIST_DIR}/Precompiled.cpp)
function(gloomfen_precompiled_headers_owner name headers)
    if(NOT GLOOMFEN_PRECOMPILED_HEADERS)
        return()
    endif()
    add_library(${name} OBJECT ${GLOOMFEN_PRECOMPILED_EMPTY_SOURCE})
    target_link_libraries(${name} PRIVATE ${ARGN})
    target_precompile_headers(${name} PRIVATE ${${headers}})
    gloomfen_warnings(${name})
endfunction()

# gloomfen_precompiled_headers(target [TESTS]): the target takes the engine's headers, or with
# TESTS the tests' ones.
function(gloomfen_precompiled_headers target)
    if(NOT GLOOMFEN_PRECOMPILED_HEADERS)
        return()
    endif()
    if(ARGV1 STREQUAL "TESTS")
        target_precompile_headers(${target} REUSE_FROM gloomfen_test_headers)
    else()
        target_precompile_headers(${target} REUSE_FROM gloomfen_engine_headers)
    endif()
endfunction()
