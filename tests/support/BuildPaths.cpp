/*
 * Turns three path macros supplied by the build into strings, each made on the first call and
 * returned by reference.
 */
#include "tests/support/BuildPaths.h"

namespace support {

const std::string& ContentDir() {
    static const std::string dir = STONECLAW_CONTENT_DIR;
    return dir;
}

const std::string& FixturesDir() {
    static const std::string dir = STONECLAW_TEST_FIXTURES;
    return dir;
}

const std::string& ExecutablePath() {
    static const std::string path = STONECLAW_EXECUTABLE;
    return path;
}

} // namespace support
