# Every library is a Debian package from scripts/packages.txt, and is linked as lib::<name>.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

function(tarsk_dependency name)
    pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${ARGN})
    add_library(lib::${name} ALIAS PkgConfig::${name})
endfunction()

tarsk_dependency(crypto libcrypto)
tarsk_dependency(curl libcurl)
tarsk_dependency(ffmpeg libavformat libavcodec libavutil libswscale libswresample)
tarsk_dependency(fmt fmt)
tarsk_dependency(fontconfig fontconfig)
tarsk_dependency(freetype freetype2)
tarsk_dependency(gles glesv2)
tarsk_dependency(harfbuzz harfbuzz)
tarsk_dependency(httplib cpp-httplib)
tarsk_dependency(pcre2 libpcre2-8)
tarsk_dependency(sdl sdl2)
tarsk_dependency(sndfile sndfile)
tarsk_dependency(stb stb)
tarsk_dependency(zip libzip)
tarsk_dependency(zlib zlib)

# The C++ build of Lua, linked statically: a bound member makes a dozen calls into the interpreter, and each would
# otherwise go through the dynamic linker's table. LPeg's pkg-config file would pull in the C build beside it.
pkg_check_modules(lua REQUIRED QUIET lua5.1-c++)
find_library(LUA_ARCHIVE liblua5.1-c++.a REQUIRED)
find_library(LPEG_ARCHIVE liblua5.1-lpeg.a REQUIRED)
add_library(lib::lua INTERFACE IMPORTED GLOBAL)
target_include_directories(lib::lua SYSTEM INTERFACE ${lua_INCLUDE_DIRS})
target_link_libraries(lib::lua INTERFACE ${LPEG_ARCHIVE} ${LUA_ARCHIVE} ${CMAKE_DL_LIBS} m)

# protobuf is linked statically as well: its shared library has some six thousand relocations by name, which the
# dynamic linker would otherwise resolve before every start.
find_library(PROTOBUF_ARCHIVE libprotobuf.a REQUIRED)
add_library(lib::protobuf INTERFACE IMPORTED GLOBAL)
target_link_libraries(lib::protobuf INTERFACE ${PROTOBUF_ARCHIVE} lib::zlib Threads::Threads)

find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
