set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

add_compile_options(-pthread -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Werror
                    -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 raises these inside the standard library's own strings, vectors and optionals when it optimises.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-stringop-overflow -Wno-stringop-overread
                        -Wno-array-bounds -Wno-free-nonheap-object)
    # Its plain -Wshadow also objects to a constructor's parameter that is named after the field it fills.
    add_compile_options(-Wno-shadow -Wshadow=local)
elseif(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # GCC 12's standard library sorts stably with a function that Clang knows to be deprecated in C++20.
    add_compile_options(-Wno-deprecated-declarations)
endif()

if(TARSK_SANITIZERS)
    add_compile_options(-fsanitize=${TARSK_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${TARSK_SANITIZERS})
    # The thread sanitizer cannot follow fences. Asio's are only an extra to the locks that order its handlers.
    if(TARSK_SANITIZERS MATCHES "thread")
        add_compile_definitions(ASIO_DISABLE_FENCED_BLOCK)
    endif()
endif()
if(TARSK_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # Paths relative to the checkout let several checkouts share one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_INODECACHE=1
        CCACHE_PCH_EXTSUM=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
# A library that a program does not call must not cost it start-up time.
add_link_options(-Wl,--as-needed)
