#include "ui/panels/DialogDataManager.h"

#include "engine/scene/AssetType.h"
#include "engine/scene/EnumNames.h"
#include "engine/util/Random.h"

namespace game {

const DialogDataManager::DialogData* DialogDataManager::GetDialog(std::string_view Id) const {
    std::vector<const DialogData*> found;
    for (const DialogData& d : DialogDatas) {
        if (d.Id == Id) found.push_back(&d);
    }
    if (found.empty()) return nullptr;
    return engine::Random::Pick(found);
}

STONECLAW_ENUM(DialogDataManager::CharacterSide, Left, Right);
STONECLAW_RECORD(DialogDataManager::DialogText, FIELD(Title), FIELD(Description), FIELD(Character),
                 FIELD(CharacterSide));
STONECLAW_RECORD(DialogDataManager::DialogData, FIELD(Id), FIELD(CacheCompletion), FIELD(PersistCompletion),
                 FIELD(Texts));
STONECLAW_ASSET(DialogDataManager, FIELD(DialogDatas));

} // namespace game
