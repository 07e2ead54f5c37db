#pragma once
// Where the sheets are authored. Authoring data kept with the sheets; the
// running game never reads it.
#include <string>
#include <vector>

namespace game {

struct LevelInfo {
    std::string FolderName;       ///< the sheet folder ("Game_Data")
    std::string Id;               ///< the source document id
    std::vector<std::string> GID; ///< the source tab ids
    std::vector<std::string> Tab; ///< the sheet names
};

struct LocalizationInfo {
    std::string Id;
    std::string GID;
    std::string Tab;
};

struct SheetManifest {
    std::vector<LevelInfo> LevelInfos;
    game::LocalizationInfo LocalizationInfo;
};

} // namespace game
