# Writes OUTPUT from INPUT with @BUILD@ replaced by the build's name, read from BUILD_FILE.
file(READ ${BUILD_FILE} build)
file(READ ${INPUT} text)
string(REPLACE "@BUILD@" "${build}" text "${text}")
file(WRITE ${OUTPUT} "${text}")
