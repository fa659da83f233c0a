# Turns folders into libraries and programs. Sources are found by pattern, so a new file needs no edit here.

# What every target compiles with, and the one precompiled header that they all share.
add_library(vkz_common INTERFACE)
target_include_directories(vkz_common INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(vkz_common INTERFACE third_party::fmt third_party::glm Threads::Threads)

file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/Precompiled.cpp CONTENT "")
add_library(vkz_precompiled OBJECT ${PROJECT_BINARY_DIR}/Precompiled.cpp)
target_link_libraries(vkz_precompiled PRIVATE vkz_common)
target_precompile_headers(vkz_precompiled PRIVATE
    <algorithm> <array> <atomic> <chrono> <cmath> <coroutine> <cstdint> <cstring> <deque> <filesystem> <functional>
    <limits> <map> <memory> <mutex> <numeric> <optional> <ranges> <set> <span> <sstream> <stdexcept> <string>
    <string_view> <thread> <typeindex> <unordered_map> <unordered_set> <utility> <variant> <vector>
    <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

function(vkz_use_common target)
    target_link_libraries(${target} PRIVATE vkz_common)
    target_precompile_headers(${target} REUSE_FROM vkz_precompiled)
endfunction()

# All the sources below a folder, except a program's main.cpp.
function(vkz_sources variable folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# The library vkz_<folder>. Classes register themselves and many are named only by data, so these are object
# libraries: a linker would drop such classes from an archive. The sub-folders named in EXCEPT are left out, for a
# library of their own.
function(vkz_library folder)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;EXCEPT")
    vkz_sources(sources src/${folder})
    foreach(except IN LISTS arg_EXCEPT)
        list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/src/${folder}/${except}/")
    endforeach()
    if(sources)
        add_library(vkz_${folder} OBJECT ${sources})
        vkz_use_common(vkz_${folder})
        list(TRANSFORM arg_USES PREPEND third_party::)
        target_link_libraries(vkz_${folder} PRIVATE ${arg_USES})
    endif()
endfunction()

function(vkz_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;FOLDERS")
    add_executable(${name} ${arg_SOURCES})
    vkz_use_common(${name})
    foreach(folder IN LISTS arg_FOLDERS)
        if(TARGET vkz_${folder})
            target_link_libraries(${name} PRIVATE vkz_${folder})
        endif()
    endforeach()
endfunction()
