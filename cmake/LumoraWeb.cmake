# The WebAssembly build (Debian's emscripten; configure with emcmake, or let `./lumora web build` do
# it). Only the window program is built, from the same sources: its window is the page's canvas,
# WebGL 2 stands in for OpenGL ES 3.0, OpenAL plays through Web Audio, and the data folder is
# kept in IndexedDB. Everything comes from Debian's packages: the toolchain's own GLFW, WebGL and
# OpenAL libraries are prebuilt, and no port is downloaded.
#
# The header-only libraries come from the host's /usr/include, but that folder cannot be put on
# the include path as a whole: its C library headers would shadow the toolchain's. A folder in
# the build tree holds links to just those libraries.
set(LUMORA_WEB_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${LUMORA_WEB_HEADERS})
foreach(library nlohmann stb)
  if(NOT EXISTS /usr/include/${library})
    message(FATAL_ERROR "Lumora web: /usr/include/${library} is missing (scripts/setup.sh installs it)")
  endif()
  file(CREATE_LINK /usr/include/${library} ${LUMORA_WEB_HEADERS}/${library} SYMBOLIC)
endforeach()

# The toolchain's C++ library (libc++ 13) has coroutines only under std::experimental; the
# compiler (clang 14) takes them from there with a deprecation warning that says nothing about
# our code. <coroutine> names them in std.
file(CONFIGURE OUTPUT ${LUMORA_WEB_HEADERS}/coroutine CONTENT [=[
#pragma once
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
]=])
add_compile_options(-Wno-deprecated-experimental-coroutine)
include_directories(SYSTEM ${LUMORA_WEB_HEADERS})

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${LUMORA_WEB_HEADERS})
add_library(lumora_web_stb INTERFACE)
target_include_directories(lumora_web_stb SYSTEM INTERFACE ${LUMORA_WEB_HEADERS})

# No benchmarks, tests or headless programs here: they run natively.
set(LUMORA_BUILD_BENCH OFF CACHE BOOL "" FORCE)
# -O2 keeps the code small and the build within CI's time on two cores.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags of the Release build type" FORCE)

# Where `./lumora web build` gathers the site: the page, the program and its data.
set(LUMORA_WEB_SITE ${PROJECT_SOURCE_DIR}/build/web CACHE PATH "Folder of the built web site")
