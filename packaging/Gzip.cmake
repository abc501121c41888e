# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.25)
# Compresses INPUT into OUTPUT the way Debian keeps documentation: gzip -9n,
# without the file's name and time, so the same text gives the same bytes.
execute_process(COMMAND gzip -9n -c ${INPUT} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "gzip ${INPUT} failed: ${result}")
endif()
