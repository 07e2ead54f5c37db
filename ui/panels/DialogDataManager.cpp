#include "ui/panels/DialogDataManager.h"

#include "core/config/ConfigAssets.h"
#include "core/data/DataError.h"
#include "engine/io/Resources.h"
#include "engine/util/Debug.h"
#include "engine/util/Random.h"

namespace game {

const DialogDataManager::DialogData* DialogDataManager::GetDialog(std::string_view Id) const {
    std::vector<const DialogData*> found;
    for (const DialogData& d : DialogDatas) {
        if (d.Id == Id) found.push_back(&d);
    }
    if (found.empty()) return nullptr;
    return found[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(found.size())))];
}

} // namespace game

#include <nlohmann/json.hpp>

namespace game {

namespace {
constexpr std::string_view kShippedName = "config/DialogDataManager";

DialogDataManager::DialogText ReadPage(const nlohmann::json& j) {
    DialogDataManager::DialogText page;
    page.Title = j.value("Title", "");
    page.Description = j.value("Description", "");
    page.Character = j.value("Character", "");
    page.CharacterSide = j.value("CharacterSide", "Left") == "Right" ? DialogDataManager::CharacterSide::Right
                                                                     : DialogDataManager::CharacterSide::Left;
    return page;
}
} // namespace

std::shared_ptr<DialogDataManager> DialogDataManager::Shipped() {
    static std::shared_ptr<DialogDataManager> shipped = [] {
        auto manager = std::make_shared<DialogDataManager>();
        const auto text = engine::Resources::LoadText(kShippedName);
        if (!text) return manager;
        const auto doc = nlohmann::json::parse(*text, nullptr, false);
        if (!doc.is_object() || !doc.contains("DialogDatas") || !doc["DialogDatas"].is_array()) {
            engine::Debug::LogError(std::string(kShippedName) + ": expected an object with a DialogDatas list");
            return manager;
        }
        for (const auto& d : doc["DialogDatas"]) {
            if (!d.is_object()) continue;
            DialogData data;
            data.Id = d.value("Id", "");
            data.CacheCompletion = d.value("CacheCompletion", false);
            data.PersistCompletion = d.value("PersistCompletion", false);
            if (d.contains("Texts") && d["Texts"].is_array()) {
                for (const auto& t : d["Texts"]) {
                    if (t.is_object()) data.Texts.push_back(ReadPage(t));
                }
            }
            manager->DialogDatas.push_back(std::move(data));
        }
        return manager;
    }();
    return shipped;
}

} // namespace game
