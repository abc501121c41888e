# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.25)
# Writes the man page OUTPUT (gzip -9n) of PROGRAM in PROGRAM_DIR from its
# --help with help2man. The program runs by its bare name, so the page shows
# "tarpen", not the build folder; it needs no display. Both programs print the
# product's name with --version ("Tarpen 2.01"), so the page gets the
# program's own name with VERSION. INCLUDE adds the sections --help does not
# hold (the key's syntax, the files, the outputs).
set(ENV{PATH} "${PROGRAM_DIR}:$ENV{PATH}")
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND ${HELP2MAN} --no-info --section=1 --name=${NAME} "--version-string=${PROGRAM} ${VERSION}" --include=${INCLUDE} --output=${OUTPUT}.tmp ${PROGRAM}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "help2man ${PROGRAM} failed: ${result}")
endif()
execute_process(COMMAND gzip -9n -c ${OUTPUT}.tmp OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE result)
file(REMOVE ${OUTPUT}.tmp)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "gzip of the man page of ${PROGRAM} failed: ${result}")
endif()
