/*
 * Chooses the sheet folder name: the remote value, or that of a replacement source, goes through
 * Sanitize, which falls back to the default path for a name it cannot accept.
 */
#include "core/data/SheetFolder.h"

#include "core/data/DataLoader.h"
#include "core/remote/RemoteConfig.h"
#include "engine/util/Debug.h"

namespace game {
namespace {

std::function<std::string()>& Source() {
    static std::function<std::string()> source;
    return source;
}

} // namespace

std::string SheetFolder::Sanitize(std::string_view value) {
    if (value.empty()) return std::string(DataLoader::kDefaultSheetPath);
    if (RemoteConfig::IsPlainFolderName(value)) return std::string(value);
    engine::Debug::LogWarning("DataLoader: the sheet folder \"" + std::string(value) +
                              "\" is not a plain folder name; using \"Game_Data\"");
    return std::string(DataLoader::kDefaultSheetPath);
}

void SheetFolder::SetRemoteSource(std::function<std::string()> source) {
    Source() = std::move(source);
}

std::string SheetFolder::FromRemote() {
    auto& source = Source();
    // An empty source function falls through to RemoteConfig. Both results are sanitised, so a
    // replacement gets the same check.
    return Sanitize(source ? source() : RemoteConfig::Instance().GetSheetPath());
}

} // namespace game
