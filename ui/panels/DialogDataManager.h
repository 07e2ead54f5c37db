#pragma once
// The story and tutorial dialogues by id: each is a list of pages with a
// speaker's portrait on the left or the right. Several entries may share an
// id; one of them is picked at random each time.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class DialogDataManager {
public:
    enum class CharacterSide { Left = 0, Right = 1 };

    struct DialogText {
        std::string Title;       ///< localisation key
        std::string Description; ///< localisation key
        std::string Character;   ///< portrait picture
        DialogDataManager::CharacterSide CharacterSide = DialogDataManager::CharacterSide::Left;
    };

    struct DialogData {
        std::string Id;
        /// Shown only until it has been completed once.
        bool CacheCompletion = false;
        /// That completion is written to the save file (else it lasts for the run only).
        bool PersistCompletion = false;
        std::vector<DialogText> Texts;
    };

    std::string id = "DialogDataManager";
    std::vector<DialogData> DialogDatas;

    /// One of the entries with that id, uniformly; null when none.
    const DialogData* GetDialog(std::string_view Id) const;

    /// The id of the shipped asset (content/config/DialogDataManager.json).
    static constexpr const char* kShippedId = "DialogDataManager";
};

} // namespace game
