#pragma once

#include <string>

// Where this build's content, fixtures and executable lie. They are defined in
// one source file so that no other test's compile line names an absolute path
// and compiler caches serve every checkout alike.
namespace support {

const std::string& ContentDir();
const std::string& FixturesDir();
const std::string& ExecutablePath();

} // namespace support
