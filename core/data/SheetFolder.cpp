#include "core/data/SheetFolder.h"

#include "core/data/DataLoader.h"
#include "engine/util/Debug.h"

namespace game {
namespace {

std::function<std::string()>& Source() {
    static std::function<std::string()> source;
    return source;
}

} // namespace

bool SheetFolder::IsPlainFolderName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

std::string SheetFolder::Sanitize(std::string_view value) {
    if (value.empty()) return std::string(DataLoader::kDefaultSheetPath);
    if (IsPlainFolderName(value)) return std::string(value);
    engine::Debug::LogWarning("DataLoader: the sheet folder \"" + std::string(value) +
                              "\" is not a plain folder name; using \"Game_Data\"");
    return std::string(DataLoader::kDefaultSheetPath);
}

void SheetFolder::SetRemoteSource(std::function<std::string()> source) { Source() = std::move(source); }

std::string SheetFolder::FromRemote() {
    auto& source = Source();
    return Sanitize(source ? source() : std::string(DataLoader::kDefaultSheetPath));
}

} // namespace game
