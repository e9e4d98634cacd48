# cmake -DNPM=<npm> -DSOURCE=<formats/web> -DDEST=<build>/web -P npm_ci.cmake
# Installs the browser tests' npm packages, exactly as the lock file pins
# them, into the built web folder (never into the sources).
file(COPY ${SOURCE}/package.json ${SOURCE}/package-lock.json DESTINATION ${DEST})
execute_process(COMMAND ${NPM} ci --no-audit --no-fund --ignore-scripts
  WORKING_DIRECTORY ${DEST} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "npm ci failed in ${DEST}")
endif()
