# The core's words need only the standard library, so the Windows test build includes this file
# too; every layer of the core links it.
add_library(korvane_textos
  ${CMAKE_CURRENT_LIST_DIR}/TextosDoNucleo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextosDeFalha.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextosDasFalhas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TFalha.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TErroDoNucleo.cpp
)
target_include_directories(korvane_textos PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
