#pragma once
// The folder of the data sheets comes from the remote value "sheet_path" and
// becomes part of a resource name, so only a plain folder name is accepted.
#include <functional>
#include <string>
#include <string_view>

namespace game {

class SheetFolder {
public:
    /// Letters, digits, "_" and "-" only: no separator, no "..", not absolute.
    static bool IsPlainFolderName(std::string_view name);
    /// The folder to use for `value`: "Game_Data" for an empty value, and for
    /// anything but a plain folder name (logged).
    static std::string Sanitize(std::string_view value);

    /// Where the remote value comes from (RemoteConfig.GetString("sheet_path",
    /// "Game_Data")); set at start-up. Without a source the value is "Game_Data".
    static void SetRemoteSource(std::function<std::string()> source);
    /// The sanitised remote folder.
    static std::string FromRemote();
};

} // namespace game
