# Cross build for 32-bit Windows (g++-mingw-w64-i686).
set(KORVANE_MINGW_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
