# korvane_recurso_de_versao(<target> [VERSION a.b.c.d])
#
# Links a VERSIONINFO resource into a Windows executable: file and product version from VERSION
# (default: the project version), company and product names from the cache. The running
# program reads its file version from it. Does nothing elsewhere than Windows.

set(KORVANE_EMPRESA "Lumetra" CACHE STRING "CompanyName in the Windows version resource")
set(KORVANE_PRODUTO "Korvane" CACHE STRING "ProductName in the Windows version resource")
set(_KORVANE_MODELO_RC "${CMAKE_CURRENT_LIST_DIR}/RecursoDeVersao.rc.in")

function(korvane_recurso_de_versao alvo)
  if(NOT WIN32)
    return()
  endif()
  cmake_parse_arguments(R "" "VERSION" "" ${ARGN})
  if(NOT R_VERSION)
    set(R_VERSION "${PROJECT_VERSION}")
  endif()
  if(NOT R_VERSION MATCHES "^[0-9]+(\\.[0-9]+)?(\\.[0-9]+)?(\\.[0-9]+)?$")
    message(FATAL_ERROR "korvane_recurso_de_versao: \"${R_VERSION}\" is not a.b.c.d")
  endif()
  string(REPLACE "." ";" partes "${R_VERSION}")
  list(LENGTH partes quantas)
  while(quantas LESS 4)
    list(APPEND partes 0)
    math(EXPR quantas "${quantas} + 1")
  endwhile()
  foreach(parte IN LISTS partes)
    if(parte GREATER 65535)
      message(FATAL_ERROR "korvane_recurso_de_versao: ${parte} does not fit 16 bits")
    endif()
  endforeach()
  list(JOIN partes "," VERSAO_BINARIA)
  list(JOIN partes "." VERSAO_TEXTO)

  get_target_property(nome ${alvo} OUTPUT_NAME)
  if(NOT nome)
    set(nome "${alvo}")
  endif()
  # A double quote inside a resource string is written twice.
  string(REPLACE "\"" "\"\"" EMPRESA "${KORVANE_EMPRESA}")
  string(REPLACE "\"" "\"\"" PRODUTO "${KORVANE_PRODUTO}")
  string(REPLACE "\"" "\"\"" NOME "${nome}")

  set(rc "${CMAKE_CURRENT_BINARY_DIR}/${alvo}_versao.rc")
  configure_file("${_KORVANE_MODELO_RC}" "${rc}" @ONLY)
  target_sources(${alvo} PRIVATE "${rc}")
endfunction()
