# Runs `tagloom --analyze` as a user would and checks what it prints and returns.
#   cmake -DTAGLOOM=<tagloom> -DDATA=<tests/data/analysis> -P analyze_command_line.cmake
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../support/expect.cmake)

# A page's table view is its reference without the count line; the report is on stderr.
execute_process(COMMAND ${TAGLOOM} --analyze table ${DATA}/tables.htm
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ ${DATA}/tables.table.ref reference)
string(REGEX REPLACE "^count: ([0-9]+)\n" "" view "${reference}")
set(count "${CMAKE_MATCH_1}")
expect("status" "${status}" "0")
expect("standard output" "${out}" "${view}")
if(NOT err MATCHES "^${count} признаков обработано в течение: [0-9][0-9]:[0-9][0-9]:[0-9][0-9]\\.[0-9][0-9][0-9]\n$")
  message(FATAL_ERROR "report: ${err}")
endif()

# Errors: status 2, a message on stderr, nothing on stdout.
foreach(case "links;${DATA}/none.htm;No such file or directory"
              "words;${DATA}/tables.htm;unknown view"
              "text;;needs more arguments")
  list(GET case 0 view)
  list(GET case 1 file)
  list(GET case 2 message)
  execute_process(COMMAND ${TAGLOOM} --analyze ${view} ${file}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  expect("status for '${case}'" "${status}" "2")
  expect("standard output for '${case}'" "${out}" "")
  if(NOT err MATCHES "${message}")
    message(FATAL_ERROR "message for '${case}': ${err}")
  endif()
endforeach()

# --help lists the analyser.
execute_process(COMMAND ${TAGLOOM} --help RESULT_VARIABLE status OUTPUT_VARIABLE out)
expect("--help status" "${status}" "0")
if(NOT out MATCHES "tagloom --analyze text\\|table\\|links\\|tags FILE")
  message(FATAL_ERROR "--help does not list --analyze:\n${out}")
endif()

# --encoding NAME, before the tool or after its arguments, reads the page in that encoding;
# an unknown name, bytes the encoding does not have, or --encoding without a tool: status 2.
string(REGEX REPLACE "^count: [0-9]+\n" "" tableView "${reference}")
foreach(args "--encoding;CP1251;--analyze;table;${DATA}/tables.htm"
             "--analyze;table;${DATA}/tables.htm;--encoding;windows-1251")
  execute_process(COMMAND ${TAGLOOM} ${args} RESULT_VARIABLE status OUTPUT_VARIABLE out)
  expect("status for '${args}'" "${status}" "0")
  expect("standard output for '${args}'" "${out}" "${tableView}")
endforeach()
foreach(case "--encoding;nope;--analyze;text;${DATA}/tables.htm|unknown encoding \"nope\""
             "--encoding;utf-8;--analyze;text;${DATA}/tables.htm|UTF-8"
             "--encoding;koi8-r;${DATA}/tables.htm|goes with --analyze, --export-html or --validate")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts -1 message)
  list(REMOVE_AT parts -1)
  execute_process(COMMAND ${TAGLOOM} ${parts}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  expect("status for '${case}'" "${status}" "2")
  expect("standard output for '${case}'" "${out}" "")
  if(NOT err MATCHES "${message}")
    message(FATAL_ERROR "message for '${case}': ${err}")
  endif()
endforeach()
