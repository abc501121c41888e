# The About box, the program's icon and its desktop entry. Included by the
# application's CMakeLists.txt, which links tarpen_about into the program.
set(TARPEN_ABOUT_DIR ${CMAKE_CURRENT_LIST_DIR})

add_library(tarpen_about STATIC
  ${TARPEN_ABOUT_DIR}/TAboutBox.h
  ${TARPEN_ABOUT_DIR}/TAboutBox.cpp
  ${TARPEN_ABOUT_DIR}/ShadowLabel.h
  ${TARPEN_ABOUT_DIR}/ShadowLabel.cpp
  ${TARPEN_ABOUT_DIR}/BevelPanel.h
  ${TARPEN_ABOUT_DIR}/BevelPanel.cpp
  ${TARPEN_ABOUT_DIR}/ProgramIcon.h
  ${TARPEN_ABOUT_DIR}/ProgramIcon.cpp
  ${TARPEN_ABOUT_DIR}/tarpen.qrc
)
set_target_properties(tarpen_about PROPERTIES AUTOMOC ON AUTORCC ON)
target_include_directories(tarpen_about PUBLIC ${TARPEN_ABOUT_DIR})
target_link_libraries(tarpen_about PUBLIC Qt6::Widgets)

# Freedesktop integration: the menu entry "Tarpen" and its icon in the hicolor theme.
if(UNIX AND NOT APPLE)
  install(FILES ${TARPEN_ABOUT_DIR}/tarpen.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT desktop)
  foreach(size 16 24 32 48 64 128 256)
    install(FILES ${TARPEN_ABOUT_DIR}/icons/tarpen-${size}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
      RENAME tarpen.png COMPONENT desktop)
  endforeach()
  install(FILES ${TARPEN_ABOUT_DIR}/icons/tarpen.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT desktop)
endif()
