# Runs `tagloom --validate` as a user would, without a display, and checks what it prints
# and returns.
#   cmake -DTAGLOOM=<tagloom> -DDATA=<tests/data/validation> -P validate_command_line.cmake
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../support/expect.cmake)

# A clean page: status 0, nothing printed.
execute_process(COMMAND ${TAGLOOM} --validate ${DATA}/clean.htm
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
expect("status for a clean page" "${status}" "0")
expect("output for a clean page" "${out}${err}" "")

# A page with problems: status 1, one line each in the page's order. The same page in
# Windows-1251, read as decided from its bytes and as named, has the same lines.
foreach(case "faults-utf8.htm;" "faults-cp1251.htm;" "faults-cp1251.htm;--encoding;windows-1251")
  list(GET case 0 page)
  list(SUBLIST case 1 -1 encoding)
  execute_process(COMMAND ${TAGLOOM} --validate ${DATA}/${page} ${encoding}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  expect("status for ${case}" "${status}" "1")
  expect("errors for ${case}" "${err}" "")
  string(REPLACE "${DATA}/${page}:" "" lines "${out}")
  # A message may hold a semicolon, which would split a CMake list.
  string(REPLACE ";" "<semicolon>" lines "${lines}")
  string(REGEX MATCHALL "[^\n]+\n" rows "${lines}")
  list(LENGTH rows count)
  expect("lines for ${case}" "${count}" "18")
  list(GET rows 0 first)
  list(GET rows 3 fourth)
  list(GET rows 15 sixteenth)
  expect("first line for ${case}" "${first}"
         "8:20: предупреждение: закрывающий тег </b> не на своём месте\n")
  expect("fourth line for ${case}" "${fourth}" "9:2: предупреждение: <img>: нет атрибута «alt»\n")
  expect("sixteenth line for ${case}" "${sixteenth}"
         "18:10: замечание: значение атрибута «color» не взято в кавычки\n")
endforeach()

# A page that cannot be read: status 2, the reason on stderr, nothing on stdout.
foreach(case "${DATA}/none.htm|no such file" "${DATA}|no such file"
             "${DATA}/clean.htm;--encoding;nonsense|unknown encoding")
  string(REPLACE "|" ";" parts "${case}")
  list(POP_BACK parts message)
  execute_process(COMMAND ${TAGLOOM} --validate ${parts}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  expect("status for '${case}'" "${status}" "2")
  expect("standard output for '${case}'" "${out}" "")
  if(NOT err MATCHES "${message}")
    message(FATAL_ERROR "message for '${case}': ${err}")
  endif()
endforeach()

# --help describes it.
execute_process(COMMAND ${TAGLOOM} --help OUTPUT_VARIABLE out)
if(NOT out MATCHES "tagloom --validate FILE \\[--encoding NAME\\]" OR NOT out MATCHES "exit 0")
  message(FATAL_ERROR "--help: ${out}")
endif()
