# The words the front ends make of the core's results: the failures' sentences and what the
# window and the CLI both say. The core never links it; the Windows test build includes this
# file too.
add_library(korvane_textos
  ${CMAKE_CURRENT_LIST_DIR}/TextosComuns.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrasesDasFalhas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextosDasFalhas.cpp
)
target_include_directories(korvane_textos PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(korvane_textos PUBLIC korvane_falhas)
