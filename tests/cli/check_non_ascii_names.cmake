# Runs orvanta-cli as its own process with file names beyond ASCII, beyond Latin-1 too (Greek and
# Chinese letters, which no 8-bit Windows code page holds together): a weld group file and a bolt
# group file are read, the weld group's picture is written under such a name, and the JSON output
# names the file in UTF-8. Each group is also solved under a plain name, and C must be the same.
# Arguments: -DPROGRAM=<orvanta-cli> -DEXAMPLES=<examples folder> -DWORK_DIR=<scratch folder>
#            [-DEMULATOR=<program that runs it, e.g. wine>]
# The names are given relative to WORK_DIR, the working directory, so that they reach the program
# as typed.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(name "Träger β 梁")
file(COPY_FILE ${EXAMPLES}/bracket-three-sides.json "${WORK_DIR}/${name}.json")
file(COPY_FILE ${EXAMPLES}/bracket-three-sides.json ${WORK_DIR}/plain.json)
file(COPY_FILE ${EXAMPLES}/bolt-bracket.json "${WORK_DIR}/${name} bolts.json")
file(COPY_FILE ${EXAMPLES}/bolt-bracket.json ${WORK_DIR}/plain-bolts.json)

function(run_cli out_var)
  execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${ARGN}
                  WORKING_DIRECTORY ${WORK_DIR}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "orvanta-cli ${ARGN} ended with ${code}: ${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

function(c_line out text)
  string(REGEX MATCH "C: [0-9.]+" c "${text}")
  if(NOT c)
    message(FATAL_ERROR "no C in: ${text}")
  endif()
  set(${out} "${c}" PARENT_SCOPE)
endfunction()

# The weld group, with its picture.
run_cli(named solve --group "${name}.json" --svg "Bild ${name}.svg")
run_cli(plain solve --group plain.json)
c_line(c_named "${named}")
c_line(c_plain "${plain}")
if(NOT c_named STREQUAL c_plain)
  message(FATAL_ERROR "the group under a name beyond ASCII gives ${c_named}, under a plain name ${c_plain}")
endif()
if(NOT EXISTS "${WORK_DIR}/Bild ${name}.svg")
  file(GLOB written RELATIVE ${WORK_DIR} ${WORK_DIR}/*.svg)
  message(FATAL_ERROR "the picture is not written as \"Bild ${name}.svg\"; written: ${written}")
endif()
file(READ "${WORK_DIR}/Bild ${name}.svg" svg LIMIT 200)
if(NOT svg MATCHES "<svg")
  message(FATAL_ERROR "the picture is not an SVG file: ${svg}")
endif()

# The JSON output names the file as given, in UTF-8.
run_cli(json solve --group "${name}.json" --json)
string(JSON file ERROR_VARIABLE json_error GET "${json}" group)
if(json_error OR NOT file STREQUAL "${name}.json")
  message(FATAL_ERROR "the JSON output does not name \"${name}.json\": ${json}")
endif()

# The bolt group.
run_cli(named bolts solve --group "${name} bolts.json")
run_cli(plain_bolts bolts solve --group plain-bolts.json)
c_line(c_named "${named}")
c_line(c_plain "${plain_bolts}")
if(NOT c_named STREQUAL c_plain)
  message(FATAL_ERROR "the bolt group under a name beyond ASCII gives ${c_named}, under a plain name ${c_plain}")
endif()
