# The whole program for Windows: the MinGW-w64 toolchain of KORVANE_MINGW_ARCH, searching also
# KORVANE_BIBLIOTECAS_WINDOWS, the libraries scripts/windows-libraries built.
# Kept apart from the toolchain itself, which keys that cache.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KORVANE_MINGW_ARCH KORVANE_BIBLIOTECAS_WINDOWS)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-${KORVANE_MINGW_ARCH}.cmake)
list(APPEND CMAKE_FIND_ROOT_PATH "${KORVANE_BIBLIOTECAS_WINDOWS}")
