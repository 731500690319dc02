# Given to Qt's own configure by scripts/windows-libraries (CMAKE_PROJECT_INCLUDE). Qt 6.4 has no
# unity build of its own; compiling its big modules 32 sources to a file takes a fraction
# of the processor time, since each source repeats the same headers. The sources named here
# clash with their neighbours when batched (file-local names, tables of the same name, macros
# they define or undefine), so they compile alone, as do those Qt builds without its
# precompiled header.
include_guard(GLOBAL)

function(korvane_qt_em_lotes)
  set_target_properties(Core Gui Widgets Test BundledHarfbuzz QWindowsIntegrationPlugin
    PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 32)
  set(src "${CMAKE_SOURCE_DIR}/src")
  set(sozinhos
    Core corelib/compat/removed_api.cpp corelib/global/qglobal.cpp corelib/global/qlogging.cpp
      corelib/global/qrandom.cpp corelib/global/qsimd.cpp corelib/io/qbuffer.cpp
      corelib/io/qdebug.cpp corelib/io/qurlquery.cpp corelib/io/qurlrecode.cpp
      corelib/kernel/qmetaobjectbuilder.cpp corelib/serialization/qcborstreamwriter.cpp
      corelib/serialization/qxmlstream.cpp corelib/serialization/qxmlstreamgrammar.cpp
      corelib/text/qstring.cpp corelib/text/qunicodetools.cpp corelib/time/qjalalicalendar.cpp
    Gui gui/image/qpixmapcache.cpp gui/kernel/qgenericpluginfactory.cpp
      gui/kernel/qplatformintegrationfactory.cpp gui/kernel/qplatformthemefactory.cpp
      gui/kernel/qwindowsysteminterface.cpp gui/painting/qdrawhelper.cpp
      gui/text/windows/qwindowsfontengine.cpp gui/util/qpkmhandler.cpp
    Widgets widgets/accessible/qaccessiblewidgets.cpp widgets/compat/removed_api.cpp
      widgets/dialogs/qerrormessage.cpp widgets/dialogs/qfiledialog.cpp
    Test testlib/qteamcitylogger.cpp
    QWindowsIntegrationPlugin plugins/platforms/windows/qwindowsmenu.cpp
      plugins/platforms/windows/qwindowspointerhandler.cpp
      plugins/platforms/windows/qwindowswindow.cpp)
  foreach(item IN LISTS sozinhos)
    if(TARGET ${item})
      set(alvo ${item})
    else()
      set_source_files_properties("${src}/${item}" TARGET_DIRECTORY ${alvo}
        PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# Once every target of Qt exists.
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL korvane_qt_em_lotes)
