# The standard, glm and gtest headers nearly every file includes are compiled once per build and
# shared by every target whose compile flags match the owner's: the platform for the engine's
# headers, the test support for those and gtest's. A target that needs a definition the owner
# lacks cannot take its header (the compiler refuses it), so the owners carry only what their
# users all have.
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
set(GLOOMFEN_TEST_HEADERS ${GLOOMFEN_ENGINE_HEADERS} <gmock/gmock.h> <gtest/gtest.h>)

# The compiler cache keys a file by its precompiled header only when told to; without this it
# compiles every such file itself.
if(GLOOMFEN_PRECOMPILED_HEADERS AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# gloomfen_precompiled_headers(target OWNS <headers>) or (target FROM <owner>).
function(gloomfen_precompiled_headers target how what)
    if(NOT GLOOMFEN_PRECOMPILED_HEADERS)
        return()
    endif()
    if(how STREQUAL "OWNS")
        target_precompile_headers(${target} PRIVATE ${${what}})
    else()
        target_precompile_headers(${target} REUSE_FROM ${what})
    endif()
endfunction()
