# Writes OUTPUT (changelog.gz) from CHANGELOG (CHANGELOG.md) with
# debian-changelog.awk beside this script, compressed as Debian's tools
# compress it: the most, with no name or time in the gzip header.
# Usage: cmake -DCHANGELOG=... -DOUTPUT=... -DMAINTAINER=... -P debian-changelog.cmake
string(REGEX REPLACE "\\.gz$" "" plain "${OUTPUT}")
execute_process(
  COMMAND awk -v package=vantorel -v "maintainer=${MAINTAINER}"
          -f ${CMAKE_CURRENT_LIST_DIR}/debian-changelog.awk ${CHANGELOG}
  OUTPUT_FILE ${plain}
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND gzip -9nf ${plain} COMMAND_ERROR_IS_FATAL ANY)
