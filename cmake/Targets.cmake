# tarsk_precompile(<target> <header>...)
function(tarsk_precompile target)
    if(TARSK_PRECOMPILE)
        file(CONFIGURE OUTPUT ${target}.cpp CONTENT "")
        add_library(${target} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp)
        target_precompile_headers(${target} PRIVATE
            <algorithm> <array> <charconv> <chrono> <condition_variable> <coroutine> <deque> <filesystem> <functional>
            <future> <map> <memory> <mutex> <optional> <set> <span> <string> <thread> <unordered_map> <variant> <vector>
            <fmt/core.h> <glm/common.hpp> <glm/ext/quaternion_float.hpp> <glm/geometric.hpp> <glm/mat4x4.hpp>
            <glm/trigonometric.hpp> ${ARGN})
        # No two builds of a precompiled header are alike, so the compiler cache goes by this stand-in for its content.
        get_target_property(headers ${target} PRECOMPILE_HEADERS)
        file(CONFIGURE OUTPUT CMakeFiles/${target}.dir/cmake_pch.hxx.gch.sum
             CONTENT "${headers} ${CMAKE_CXX_COMPILER_VERSION} ${fmt_VERSION} ${GTest_VERSION}")
    endif()
endfunction()

function(tarsk_use_precompiled target headers)
    if(TARSK_PRECOMPILE)
        target_precompile_headers(${target} REUSE_FROM ${headers})
    endif()
endfunction()

tarsk_precompile(precompiled)

# The sources under a folder, subfolders included.
function(tarsk_sources result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# tarsk_library(<target> <folder> [PUBLIC <library>...] [PRIVATE <library>...])
# A static library of everything under the folder but its main.cpp.
function(tarsk_library target folder)
    tarsk_sources(sources ${folder})
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} ${ARGN})
    tarsk_use_precompiled(${target} precompiled)
endfunction()

# tarsk_module(<target> <source> <library> <user>): a shared library beside the programs in bin/, which <user> loads
# when it is first needed, so that what <library> brings stays out of every start.
function(tarsk_module target source library user)
    add_library(${target} MODULE ${source})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PRIVATE ${library})
    set_target_properties(${target} PROPERTIES PREFIX lib LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin
                                               CXX_VISIBILITY_PRESET hidden)
    add_dependencies(${user} ${target})
endfunction()
