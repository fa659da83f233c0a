# Language level, warnings, optimisation and the tools that keep the build quick.

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    message(FATAL_ERROR "g++ older than 13 miscompiles coroutines: a capturing lambda or an aggregate written "
                        "inside a co_await expression is destroyed twice. Use clang 19 (cmake --preset release).")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

add_compile_options(-Wall -Wextra -Werror -Wsuggest-override -Wno-missing-field-initializers)
# Reflection takes the offsets of fields in classes with virtual functions, which both compilers support.
add_compile_options(-Wno-invalid-offsetof)
# The std::stable_sort of libstdc++ 12 calls a function that the same library deprecates.
add_compile_options(-Wno-deprecated-declarations)
# No fast-math and no fused multiply-add: infinities and NaN carry meaning, and a race must replay bit for bit.
add_compile_options(-ffp-contract=off -fno-math-errno)
# An index out of range stops the program with a message instead of reading stray memory.
add_compile_definitions(_GLIBCXX_ASSERTIONS)

# The debug information, kept for reading the addresses of a crash, is most of each program's size: every test program
# links the whole game, so it is written compressed, or the builds would need several times the disk.
add_compile_options(-gz=zstd)
add_link_options(-Wl,--compress-debug-sections=zstd)

if(VKZ_SANITIZE)
    set(CMAKE_CXX_FLAGS_RELEASE "-O1 -g1 -fno-omit-frame-pointer")
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
else()
    set(CMAKE_CXX_FLAGS_RELEASE "-O2 -g1")
endif()

find_program(VKZ_CCACHE ccache)
if(VKZ_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${VKZ_CCACHE})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
    endif()
endif()

find_program(VKZ_MOLD mold)
if(VKZ_MOLD)
    add_link_options(-fuse-ld=mold)
endif()
