#pragma once
// Puts its audio object's pool item back into the audio player's idle queue
// when the object is switched off (its lifetime ran out).
#include <memory>

#include "core/ProcessLocal.h"
#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"
#include "fx/audio/AudioClipPoolItem.h"

namespace game {

class AudioController;

class AudioPoolReturner : public engine::ComponentT<AudioPoolReturner> {
public:
    /// The player that items go back to, remembered by the first audio object that starts.
    static inline ProcessLocal<engine::Ref<AudioController>> audioController{"AudioPoolReturner::audioController"};
    /// The item of this object.
    std::shared_ptr<AudioClipPoolItem> audioClipPoolItem;

    void Init(std::shared_ptr<AudioClipPoolItem> item) { audioClipPoolItem = std::move(item); }

protected:
    void Start() override;
    void OnDisable() override;
};

} // namespace game
