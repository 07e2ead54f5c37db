#pragma once
// Packaged content: text resources addressed by name ("Data/Game_Data/DINOS")
// below the content root.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    /// The text of the resource, or none when it does not exist.
    static std::optional<std::string> LoadText(std::string_view name);
    /// Whether a resource of that name exists.
    static bool Exists(std::string_view name);
    /// The folder that holds the packaged content.
    static void SetContentRoot(const std::filesystem::path& root);
    static const std::filesystem::path& ContentRoot();
};

} // namespace engine
