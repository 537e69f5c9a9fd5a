# Runs COMMAND (a ;-list) and checks both its exit code and its output, which CTest's own
# properties cannot do together. EXIT: "zero" or "nonzero"; OUTPUT: a regular expression;
# ABSENT: one the output must not match.
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
if(EXIT STREQUAL "zero" AND NOT code EQUAL 0)
    message(FATAL_ERROR "exit code ${code}, expected 0:\n${all}")
elseif(EXIT STREQUAL "nonzero" AND code EQUAL 0)
    message(FATAL_ERROR "exit code 0, expected a failure:\n${all}")
endif()
if(DEFINED OUTPUT AND NOT all MATCHES "${OUTPUT}")
    message(FATAL_ERROR "output does not match '${OUTPUT}':\n${all}")
endif()
if(DEFINED ABSENT AND all MATCHES "${ABSENT}")
    message(FATAL_ERROR "output matches '${ABSENT}':\n${all}")
endif()
