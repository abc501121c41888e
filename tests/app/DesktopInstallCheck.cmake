cmake_minimum_required(VERSION 3.25)
# Installs the desktop component into a scratch prefix and checks that the menu
# entry and every icon size land where the freedesktop menus and themes look.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --component desktop --prefix ${PREFIX}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install of the desktop component failed: ${result}")
endif()

set(expected ${DATADIR}/applications/tarpen.desktop ${DATADIR}/icons/hicolor/scalable/apps/tarpen.svg)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND expected ${DATADIR}/icons/hicolor/${size}x${size}/apps/tarpen.png)
endforeach()
foreach(file ${expected})
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${PREFIX}/${file}")
  endif()
endforeach()

file(STRINGS ${PREFIX}/${DATADIR}/applications/tarpen.desktop entry)
foreach(line "Name=Tarpen" "Icon=tarpen" "Exec=tarpen")
  if(NOT line IN_LIST entry)
    message(FATAL_ERROR "tarpen.desktop lacks the line ${line}")
  endif()
endforeach()
