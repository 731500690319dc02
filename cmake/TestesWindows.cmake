# The Windows sub-build (tests/windows) for 64 and 32 bits: built with MinGW-w64 as part of
# this build, its tests run under Wine as the CTest tests windows_x86_64 and windows_i686
# (label "windows"). Left out, with a note, where the cross compiler or Wine is missing.
include(ExternalProject)

set(_korvane_wine_x86_64 wine64)
set(_korvane_wine_i686 wine)

foreach(arch x86_64 i686)
  find_program(KORVANE_MINGW_${arch} ${arch}-w64-mingw32-g++-posix)
  # Debian keeps the loaders out of PATH.
  find_program(KORVANE_WINE_${arch} ${_korvane_wine_${arch}} PATHS /usr/lib/wine)
  if(NOT KORVANE_MINGW_${arch} OR NOT KORVANE_WINE_${arch})
    message(STATUS "Windows ${arch} tests left out: no MinGW-w64 g++ or Wine (scripts/setup)")
    continue()
  endif()

  set(binario "${CMAKE_BINARY_DIR}/windows/${arch}")
  ExternalProject_Add(korvane_windows_${arch}
    SOURCE_DIR "${CMAKE_SOURCE_DIR}/tests/windows"
    BINARY_DIR "${binario}"
    CMAKE_GENERATOR Ninja
    CMAKE_ARGS
      "-DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-w64-${arch}.cmake"
      -DCMAKE_BUILD_TYPE=Debug
      -DKORVANE_WERROR=${KORVANE_WERROR}
      "-DKORVANE_WINE=${KORVANE_WINE_${arch}}"
    # Sources outside its folder are not tracked by ExternalProject; its own Ninja decides.
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    USES_TERMINAL_BUILD ON
  )
  add_test(NAME windows_${arch}
    COMMAND "${CMAKE_SOURCE_DIR}/tests/windows/run" "${binario}" ${arch} "${KORVANE_WINE_${arch}}")
  set_tests_properties(windows_${arch} PROPERTIES
    LABELS windows TIMEOUT 600 SKIP_RETURN_CODE 77)
endforeach()
