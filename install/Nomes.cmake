# Safe file names need only the standard library, so the Windows test build includes this file
# too.
add_library(korvane_install_nomes ${CMAKE_CURRENT_LIST_DIR}/NomeDeArquivo.cpp)
target_include_directories(korvane_install_nomes PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(korvane_install_nomes PRIVATE korvane_falhas)
