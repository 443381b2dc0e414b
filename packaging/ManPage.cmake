# A plain man page from `hospital --help` and `--version`, where help2man is missing.
# cmake -DGAME=<hospital> -DOUT=<file> -P ManPage.cmake
execute_process(COMMAND "${GAME}" --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
execute_process(COMMAND "${GAME}" --version OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${GAME} --help failed (${rc})")
endif()
string(REPLACE "\\" "\\\\" help "${help}")
string(REGEX REPLACE "\n-" "\n\\\\-" help "${help}")
file(WRITE "${OUT}" ".TH HOSPITAL 6 \"\" \"${version}\" \"Games\"\n.SH NAME\nhospital \\- a hospital management game\n.SH SYNOPSIS\n.nf\n${help}.fi\n")
