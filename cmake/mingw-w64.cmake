# Cross-build for 64-bit Windows with Debian's mingw-w64:
#   cmake -S . -B build-windows --toolchain cmake/mingw-w64.cmake
#   cmake --build build-windows
# The posix flavour of the compiler brings the whole C++ library; the
# programs are linked statically so that each .exe runs alone.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(XFERVIEW_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${XFERVIEW_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${XFERVIEW_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${XFERVIEW_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${XFERVIEW_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# A build for Windows is made to be copied to a board: optimised, without
# debug information, unless the build type is named.
if(NOT DEFINED CMAKE_BUILD_TYPE OR CMAKE_BUILD_TYPE STREQUAL "")
  set(CMAKE_BUILD_TYPE Release CACHE STRING "the build type; Release for Windows unless named")
endif()
set(CMAKE_STRIP ${XFERVIEW_MINGW_PREFIX}-strip)
