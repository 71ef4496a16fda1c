# cmake -DSIM=korvane-sim -DARGS="a;list" -DEXPECT=text -P refused_command.cmake
# Fails unless korvane-sim refuses ARGS: a non-zero exit, nothing on stdout, and stderr
# starting with "korvane-sim: EXPECT".
execute_process(COMMAND ${SIM} ${ARGS} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(code EQUAL 0)
  message(FATAL_ERROR "korvane-sim ${ARGS} was accepted:\n${out}")
endif()
if(NOT out STREQUAL "")
  message(FATAL_ERROR "korvane-sim ${ARGS} printed on stdout:\n${out}")
endif()
string(FIND "${err}" "korvane-sim: ${EXPECT}" at)
if(NOT at EQUAL 0)
  message(FATAL_ERROR "korvane-sim ${ARGS}: stderr does not start with \"korvane-sim: ${EXPECT}\":\n${err}")
endif()
