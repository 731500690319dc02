# Cross build for Windows with Debian's MinGW-w64; the toolchain files for each processor set
# KORVANE_MINGW_PROCESSOR (i686 or x86_64) and include this.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${KORVANE_MINGW_PROCESSOR})
set(prefixo ${KORVANE_MINGW_PROCESSOR}-w64-mingw32)

# The posix threading variant: GCC 12's win32 one has no std::thread or std::mutex.
set(CMAKE_C_COMPILER ${prefixo}-gcc-posix)
set(CMAKE_CXX_COMPILER ${prefixo}-g++-posix)
set(CMAKE_RC_COMPILER ${prefixo}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${prefixo})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
