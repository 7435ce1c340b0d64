# Runs orvanta-cli on a malformed weld group file as a separate process: exit code 2, nothing on
# standard output and one line on standard error that names the file and the place of the fault.
# Arguments: -DPROGRAM=<orvanta-cli> -DFILE=<the malformed file>
#            [-DEMULATOR=<program that runs it, e.g. wine>]
execute_process(
  COMMAND ${EMULATOR} ${PROGRAM} solve --group ${FILE}
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE code)
if(NOT code EQUAL 2)
  message(FATAL_ERROR "orvanta-cli ended with ${code}, not 2: ${err}")
endif()
if(NOT out STREQUAL "")
  message(FATAL_ERROR "unexpected output: ${out}")
endif()
if(NOT err MATCHES "bad-group\\.json: lines\\[0\\]: the line has no length \\(its start and end are the same point \\[0, 0\\]\\)\\.\r?\n$")
  message(FATAL_ERROR "unexpected message: ${err}")
endif()
