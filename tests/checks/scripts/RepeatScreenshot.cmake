# Runs the windowed game twice with the same flags, each on fresh records, and checks that
# both runs wrote the same PNG: a run that ends in a screenshot steps time by a fixed frame.
#   -DSNIPER=path -DARGS="a;b" -DWORK=folder
# Says "no OpenGL context here" (the check is then skipped) when this machine cannot make one.
file(REMOVE_RECURSE ${WORK})
foreach(run first second)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
    ${SNIPER} ${ARGS} --data-dir ${WORK}/${run} --screenshot ${WORK}/${run}.png
    RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_QUIET TIMEOUT 600)
  if(NOT code EQUAL 0 AND err MATCHES "OpenGL|GL context")
    message(FATAL_ERROR "no OpenGL context here: ${err}")
  endif()
  if(NOT code EQUAL 0 OR NOT EXISTS ${WORK}/${run}.png)
    message(FATAL_ERROR "the ${run} run failed (exit ${code}): ${err}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/first.png ${WORK}/second.png RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "two runs with the same flags wrote different screenshots: ${WORK}/first.png ${WORK}/second.png")
endif()
