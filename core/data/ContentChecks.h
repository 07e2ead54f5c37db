#pragma once
// Checks of `stoneclaw data check` over the whole content: every shipped
// language has a text for every key, and every template id the content or the
// code names resolves in PrefabConfig. Each reports its faults and goes on.
#include "core/data/DataError.h"

namespace game {

class DataLoader;
class GameConfig;

/// The localisation files of every language of `GameConfig.Languages` against the key
/// file: a text for every key, no text without a key, keys neither empty nor repeated,
/// and each text with the placeholders ({0}, {1:F1}) and rich-text tags of the first
/// language's; and every key the documents name (labels, intro captions, dialogue pages,
/// GameConfig's chest cards) is in the key file. Missing files are left to the caller.
void CheckLanguageTables(const GameConfig& config, DataFaults& faults);

/// Every template id the sheets (DINOS with each kind's enemy form, DINO_SPAWNS, BOSSES,
/// ENEMY_TRIBES, ITEM_DATA, BUILDING_UPGRADE, WORKERS), GameConfig's template fields and the
/// code (TemplateIds) name has a non-empty entry in the PrefabConfig assets under config/.
void CheckNamedTemplates(const DataLoader& data, const GameConfig& config, DataFaults& faults);

} // namespace game
