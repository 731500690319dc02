# korvane_manifesto_do_programa(<target> <manifest>)
#
# Links an application manifest into a Windows executable as resource 1 of type RT_MANIFEST
# (24). MinGW adds none of its own, so this is the only one. Does nothing elsewhere than Windows.

function(korvane_manifesto_do_programa alvo manifesto)
  if(NOT WIN32)
    return()
  endif()
  set(rc "${CMAKE_CURRENT_BINARY_DIR}/${alvo}_manifesto.rc")
  file(CONFIGURE OUTPUT "${rc}" CONTENT "1 24 \"${manifesto}\"\n")
  set_source_files_properties("${rc}" PROPERTIES OBJECT_DEPENDS "${manifesto}")
  target_sources(${alvo} PRIVATE "${rc}")
endfunction()
