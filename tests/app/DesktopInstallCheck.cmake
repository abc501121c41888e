# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.25)
# Installs the desktop component into a scratch prefix and checks that the menu
# entry, every icon size and the MIME type of result files land where the
# freedesktop menus, themes and MIME database look, and that the MIME database
# built from them gives *.cry files, and only those, to Tarpen.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --component desktop --prefix ${PREFIX}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install of the desktop component failed: ${result}")
endif()

set(expected ${DATADIR}/applications/tarpen.desktop ${DATADIR}/icons/hicolor/scalable/apps/tarpen.svg
             ${DATADIR}/mime/packages/tarpen.xml)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND expected ${DATADIR}/icons/hicolor/${size}x${size}/apps/tarpen.png)
endforeach()
foreach(file ${expected})
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${PREFIX}/${file}")
  endif()
endforeach()

file(STRINGS ${PREFIX}/${DATADIR}/applications/tarpen.desktop entry)
foreach(line "Name=Tarpen" "Icon=tarpen" "Exec=tarpen %f" "MimeType=application/x-tarpen-result;")
  if(NOT line IN_LIST entry)
    message(FATAL_ERROR "tarpen.desktop lacks the line ${line}")
  endif()
endforeach()

execute_process(COMMAND update-mime-database ${PREFIX}/${DATADIR}/mime RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "update-mime-database refused the MIME entry: ${result}")
endif()
file(STRINGS ${PREFIX}/${DATADIR}/mime/globs2 globs REGEX "x-tarpen-result")
if(NOT globs STREQUAL "50:application/x-tarpen-result:*.cry")
  message(FATAL_ERROR "the MIME database gives Tarpen these names: ${globs}")
endif()
