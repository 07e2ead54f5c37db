#pragma once
// Composite formatting of localised texts: "{0}", "{1}", ... are replaced by
// the arguments' texts; "{{" and "}}" stand for braces. A placeholder without
// its argument is left as written, so a bad text never breaks a screen.
#include <string>
#include <string_view>
#include <vector>

namespace game {

std::string FormatComposite(std::string_view format, const std::vector<std::string>& args);

} // namespace game
