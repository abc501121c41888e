# Tests of the About box and of the desktop entry. Included by tests/app/CMakeLists.txt.
tarpen_add_test(AboutBoxTest SOURCES ${CMAKE_CURRENT_LIST_DIR}/AboutBoxTest.cpp LIBS tarpen_about)

# The desktop entry installs where menus look for it and passes the freedesktop checker.
add_test(NAME DesktopEntryInstall
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DPREFIX=${CMAKE_CURRENT_BINARY_DIR}/desktop-install
          -DDATADIR=${CMAKE_INSTALL_DATADIR} -P ${CMAKE_CURRENT_LIST_DIR}/DesktopInstallCheck.cmake)
find_program(TARPEN_DESKTOP_FILE_VALIDATE desktop-file-validate)
if(TARPEN_DESKTOP_FILE_VALIDATE)
  add_test(NAME DesktopEntryValid COMMAND ${TARPEN_DESKTOP_FILE_VALIDATE} ${PROJECT_SOURCE_DIR}/app/tarpen.desktop)
endif()
