# Runs orvanta-cli with the iteration log as a separate process and checks the bytes it writes to
# standard error: the log's lines end in CR LF (never CR CR LF, which a text-mode stream on
# Windows makes of them) and its UTF-8 heading arrives unchanged.
# The streams go to files: execute_process drops a CR before a LF from what it captures itself.
# Arguments: -DPROGRAM=<orvanta-cli> -DWORK_DIR=<folder for the two files>
#            [-DEMULATOR=<program that runs it, e.g. wine>]
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(
  COMMAND ${EMULATOR} ${PROGRAM} solve --pattern 0 --L 10 --kL 10 --aL 10 --log
  OUTPUT_FILE ${WORK_DIR}/out.txt
  ERROR_FILE ${WORK_DIR}/err.txt
  RESULT_VARIABLE code)
# The bytes are compared as hexadecimal text: file(READ) and string() do not keep every CR.
file(READ ${WORK_DIR}/out.txt out)
file(READ ${WORK_DIR}/err.txt err HEX)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "orvanta-cli ended with ${code}")
endif()
if(NOT out MATCHES "^C: 1\\.766964[0-9]")
  message(FATAL_ERROR "unexpected result: ${out}")
endif()
# "•»» Iterating Instantaneous Center:" CR LF "      xRo    =     0.000000000" CR LF
set(heading "e280a2c2bbc2bb20497465726174696e6720496e7374616e74616e656f75732043656e7465723a0d0a")
string(APPEND heading "20202020202078526f202020203d2020202020302e3030303030303030300d0a")
string(FIND "${err}" "${heading}" at)
if(NOT at EQUAL 0)
  message(FATAL_ERROR "the log does not start with its heading in UTF-8 and CR LF: ${err}")
endif()
string(REGEX MATCH "^(..)*0d0d0a" doubled "${err}")
if(doubled)
  message(FATAL_ERROR "the log's line ends gained a second CR")
endif()
string(REGEX MATCH "^(..)*0d0a" ends "${err}")
if(NOT ends)
  message(FATAL_ERROR "the log has no CR LF line end")
endif()
