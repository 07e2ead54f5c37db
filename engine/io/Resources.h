#pragma once
// Packaged content, addressed by resource names: "/"-separated paths below the
// content root without their extension ("Data/Game_Data/DINOS" is
// <root>/Data/Game_Data/DINOS.csv). A name can never reach a file outside the
// root: absolute names, "." and ".." segments, empty segments, backslashes and
// control characters are refused, and a file reached through a link must still
// lie inside the root.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
public:
    /// The folder resources are read from (default: the build's content folder).
    static void SetContentRoot(const std::filesystem::path& root);
    static const std::filesystem::path& ContentRoot();

    /// Whether `name` is a well-formed resource name (see the header comment).
    static bool IsValidName(std::string_view name);
    /// The file a name maps to, trying ".csv", ".txt", ".json", then the name as written;
    /// none for a malformed name, a missing file, a plain folder or one outside the root.
    /// An entry that is there but is no regular file (a FIFO, a device, a folder named
    /// "Camp.json") resolves, so that reading it fails with "not a file" and its path.
    static std::optional<std::filesystem::path> Resolve(std::string_view name);
    static bool Exists(std::string_view name) { return Resolve(name).has_value(); }
    /// The text of a resource; none when it does not resolve ("no such resource" in *error)
    /// or cannot be read (logged, and the fault naming the file in *error: "not a file:
    /// PATH" for anything but a regular file). *missing, when asked for, tells the two
    /// apart: true when the name did not resolve.
    static std::optional<std::string> LoadText(std::string_view name, std::string* error = nullptr,
                                               bool* missing = nullptr);
    /// Resource names ("folder/leaf", extension dropped) of the entries directly inside
    /// `folder` ("" is the root) that resolve as above, sorted and without repeats.
    static std::vector<std::string> ListNames(std::string_view folder);
};

} // namespace engine
