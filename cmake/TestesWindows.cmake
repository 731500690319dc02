# The Windows sub-build (tests/windows) for 64 and 32 bits: built with MinGW-w64 as part of
# this build, its tests run under Wine as the CTest tests windows_x86_64 and windows_i686
# (label "windows"). Where the cross compiler or Wine is missing, the 32-bit ones are left out
# with a note, and the 64-bit ones become a test that fails saying what to install.
include(ExternalProject)

set(_korvane_wine_x86_64 wine64)
set(_korvane_wine_i686 wine)

foreach(arch x86_64 i686)
  find_program(KORVANE_MINGW_${arch} ${arch}-w64-mingw32-g++-posix)
  # Debian keeps the loaders out of PATH.
  find_program(KORVANE_WINE_${arch} ${_korvane_wine_${arch}} PATHS /usr/lib/wine)
  if(NOT KORVANE_MINGW_${arch} OR NOT KORVANE_WINE_${arch})
    message(STATUS "Windows ${arch} tests left out: no MinGW-w64 g++ or Wine (scripts/setup)")
    if(arch STREQUAL x86_64)
      add_test(NAME windows_x86_64 COMMAND sh -c
        "echo 'no MinGW-w64 g++ or Wine: run scripts/setup, then scripts/build-windows' >&2; exit 1")
      set_tests_properties(windows_x86_64 PROPERTIES LABELS windows)
    endif()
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

# The whole program of dist/ (scripts/build-windows) under Wine, on a virtual display of its own,
# and its MSI. Without dist/ they fail, saying how to build it.
if(KORVANE_WINE_x86_64 AND KORVANE_MINGW_x86_64)
  find_program(KORVANE_XVFB_RUN xvfb-run REQUIRED)
  add_test(NAME windows_programa_x86_64
    COMMAND "${KORVANE_XVFB_RUN}" -a -s "-screen 0 1280x800x24"
      "${CMAKE_SOURCE_DIR}/tests/windows/programa" "${CMAKE_BINARY_DIR}" x86_64
      "${KORVANE_WINE_x86_64}")
  # Alone: Wine and the window are slow beside the other tests on two cores.
  set_tests_properties(windows_programa_x86_64 PROPERTIES
    LABELS windows TIMEOUT 900 RUN_SERIAL ON)
  # Its MSI, installed, upgraded and removed in a prefix of its own.
  add_test(NAME windows_msi_x86_64
    COMMAND "${KORVANE_XVFB_RUN}" -a -s "-screen 0 1280x800x24"
      "${CMAKE_SOURCE_DIR}/tests/windows/msi" "${CMAKE_BINARY_DIR}" x86_64
      "${KORVANE_WINE_x86_64}")
  set_tests_properties(windows_msi_x86_64 PROPERTIES
    LABELS windows TIMEOUT 900 RUN_SERIAL ON)
  # The shop cache named by a UNC path and shared by two prefixes, with the real korvane-cli.exe
  # and the real window.
  add_test(NAME windows_loja_x86_64
    COMMAND "${KORVANE_XVFB_RUN}" -a -s "-screen 0 1280x800x24"
      "${CMAKE_SOURCE_DIR}/tests/windows/loja" "${CMAKE_BINARY_DIR}" x86_64
      "${KORVANE_WINE_x86_64}")
  set_tests_properties(windows_loja_x86_64 PROPERTIES
    LABELS windows TIMEOUT 600 RUN_SERIAL ON)
endif()
