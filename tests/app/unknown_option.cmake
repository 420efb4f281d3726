# Runs `tagloom` with an option it does not know, as a user would, with no display at all:
# one line naming the option, the usage, status 2, no window system asked for.
#   cmake -DTAGLOOM=<tagloom> -P unknown_option.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${TAGLOOM} --valdate x
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status STREQUAL "2")
  message(FATAL_ERROR "status ${status}, stderr:\n${err}")
endif()
if(NOT out STREQUAL "")
  message(FATAL_ERROR "standard output: ${out}")
endif()
if(NOT err MATCHES "^tagloom: unknown option \"--valdate\"[^\n]*\nUsage: tagloom \\[FILE\\]\n")
  message(FATAL_ERROR "stderr: ${err}")
endif()
