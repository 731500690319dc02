# korvane_icone_do_programa(<target> <png>)
#
# Gives a Windows executable its icon, the square mark at the left of the PNG (the logo is the
# mark followed by the name), made with ImageMagick at build time. The icon resource has a .rc
# of its own, so other resources (a manifest) sit beside it. Does nothing elsewhere than Windows.

find_program(KORVANE_IMAGEMAGICK NAMES magick convert)

function(korvane_icone_do_programa alvo png)
  if(NOT WIN32)
    return()
  endif()
  if(NOT KORVANE_IMAGEMAGICK)
    message(WARNING "${alvo} gets no icon: ImageMagick (magick or convert) was not found")
    return()
  endif()
  # The mark is as tall as the logo: a square from its left edge, trimmed of its margin. The
  # height is the PNG header's bytes 20 to 23.
  file(READ "${png}" cabecalho LIMIT 24 HEX)
  string(SUBSTRING "${cabecalho}" 40 8 altura)
  math(EXPR altura "0x${altura}")
  set(ico "${CMAKE_CURRENT_BINARY_DIR}/${alvo}.ico")
  add_custom_command(OUTPUT "${ico}"
    COMMAND "${KORVANE_IMAGEMAGICK}" "${png}" -crop "${altura}x${altura}+0+0"
      +repage -trim +repage -define icon:auto-resize=256,64,48,32,16 "${ico}"
    DEPENDS "${png}"
    VERBATIM)
  set(rc "${CMAKE_CURRENT_BINARY_DIR}/${alvo}_icone.rc")
  # The first icon is the one Explorer shows; Qt's own name for it. Rewritten only when it
  # changes, so the executable is not relinked on every configure.
  file(CONFIGURE OUTPUT "${rc}" CONTENT "IDI_ICON1 ICON \"${alvo}.ico\"\n")
  set_source_files_properties("${rc}" PROPERTIES OBJECT_DEPENDS "${ico}")
  target_sources(${alvo} PRIVATE "${rc}")
endfunction()
