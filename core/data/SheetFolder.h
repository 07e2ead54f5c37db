#pragma once
// The folder of the data sheets comes from the remote value "sheet_path" and
// becomes part of a resource name, so only a plain folder name is accepted.
#include <functional>
#include <string>
#include <string_view>

namespace game {

class SheetFolder {
public:
    /// The folder to use for `value`: "Game_Data" for an empty value, and for
    /// anything but a plain folder name (letters, digits, "_" and "-"; logged).
    static std::string Sanitize(std::string_view value);

    /// Replaces where the remote value comes from (tests). Without a source it
    /// is RemoteConfig's "sheet_path".
    static void SetRemoteSource(std::function<std::string()> source);
    /// The sanitised remote folder.
    static std::string FromRemote();
};

} // namespace game
