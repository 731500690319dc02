# The rules need nothing beyond the standard library, so the Windows test build includes this
# file too.
add_library(korvane_catalog_regras
  ${CMAKE_CURRENT_LIST_DIR}/TAppMode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TCatalogo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegrasDeVersao.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextoJson.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HoraLocal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NomeContemChave.cpp
)
target_include_directories(korvane_catalog_regras PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
