# The core's failures as codes and details, and the causes of libcurl's and the system's errors:
# the standard library only, so the Windows test build includes this file too; every layer of
# the core links it.
add_library(korvane_falhas
  ${CMAKE_CURRENT_LIST_DIR}/TFalha.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TErroDoNucleo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CausaDoSistema.cpp
)
target_include_directories(korvane_falhas PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
