/*
 * Turns a sound id into a playing audio object. The id lookups pick the next clip variant and pass
 * it to the clip overload of Play3DAudioClip, which takes an object from the idle queue or copies
 * the template, sets up its source and starts its lifetime. When the object is switched off, its
 * AudioPoolReturner hands the item back through ReturnToPool. The variant index lives in the
 * shared AudioConfig cache, so all callers of an id advance the same rotation.
 */
#include "fx/audio/AudioController.h"

#include "core/StaticScriptable.h"
#include "core/save/Database.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Debug.h"
#include "engine/util/Random.h"
#include "fx/audio/AudioAssets.h"
#include "fx/audio/AudioPoolReturner.h"
#include "world/anchor/AnchorGameObject.h"

namespace game {

void AudioController::AwakeSingleton() {
    MonoBehaviourSingleton::AwakeSingleton();
    // The queue is emptied before the early return, so a repeated awake also starts without idle
    // items; the random start indices are drawn only while config is still null.
    pooledItems.clear();
    if (config) return;
    config = StaticScriptable<AudioConfig>::Instance();
    for (auto& [id, entry] : AudioConfig::GetCache()) {
        (void)id;
        entry.index = static_cast<int32_t>(engine::Random::PickIndex(entry.audioClip.size()));
    }
}

AudioController::Item AudioController::TryPlay2D(std::string_view id, bool rangePitch) {
    if (id.empty()) return nullptr;  // no search of the scenes for nothing to play
    AudioController* audio = Instance();
    return audio != nullptr ? audio->Play2DAudioClip(id, rangePitch) : nullptr;
}

// Goes through the spatial overload at the origin and then turns the blend to 0, since the common
// core sets it to 1 on each play.
AudioController::Item AudioController::Play2DAudioClip(std::string_view id, bool rangePitch) {
    if (id.empty() || !AudioConfig::ContainsAudio(id)) return nullptr;
    Item item = Play3DAudioClip(id, engine::Vector3::zero(), rangePitch, true);
    if (!item) return nullptr;
    item->id = std::string(id);
    if (item->audioSource) item->audioSource->SetSpatialBlend(0.0f);
    return item;
}

AudioController::Item AudioController::Play3DAudioClip(std::string_view id, const engine::Vector3& worldPosition,
                                                       bool rangePitch, bool highPrio) {
    AudioMap* found = id.empty() ? nullptr : AudioConfig::FindAudio(id);
    if (found == nullptr) return nullptr;
    AudioMap& entry = *found;
    const int count = static_cast<int>(entry.audioClip.size());
    if (count == 0) {
        engine::Debug::LogError("AudioConfig: the sound \"" + std::string(id) + "\" has no clips");
        return nullptr;
    }
    if (entry.index < 0 || entry.index >= count) entry.index = 0;
    const std::string& clipName = entry.audioClip[static_cast<size_t>(entry.index)];
    // Moves on before playing, so the rotation advances even when no audio object can be had. With
    // 3 clips the index runs 0, 1, 2, 0; with one clip it stays 0.
    entry.index = entry.index + 1 >= count ? 0 : entry.index + 1;
    std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::Find(clipName);
    // An unknown clip is only logged: the play goes on with a null clip, which gives the object a
    // lifetime of 0.
    if (!clip) engine::Debug::LogWarning("AudioConfig: the sound \"" + std::string(id) + "\" names the unknown clip \"" + clipName + "\"");
    Item item = Play3DAudioClip(clip, worldPosition, rangePitch, highPrio);
    if (item) item->id = std::string(id);
    return item;
}

// Reuses the item that has been idle longest and copies the template only when the queue is empty.
AudioController::Item AudioController::TakeItem() {
    if (!pooledItems.empty()) {
        Item item = pooledItems.front();
        pooledItems.pop_front();
        if (item->audioSource) item->audioSource->gameObject()->SetActive(true);
        return item;
    }
    if (!audioSourcePrefab) {
        engine::Debug::LogError("AudioController on \"" + gameObject()->name() + "\": no audioSourcePrefab");
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(audioSourcePrefab.Get(), nullptr, false);
    auto item = std::make_shared<AudioClipPoolItem>();
    item->audioSource = go->GetComponent<engine::AudioSource>();
    item->autoDestroy = go->GetComponent<AutoDestroy>();
    item->audioPoolReturner = go->GetComponent<AudioPoolReturner>();
    // Later code dereferences these parts without a check, so a copy that lacks one is destroyed
    // here and never gets an item.
    if (!item->audioSource || !item->autoDestroy || !item->audioPoolReturner) {
        engine::Debug::LogError("AudioController: the audio template \"" + audioSourcePrefab->name() +
                                "\" needs an AudioSource, an AutoDestroy and an AudioPoolReturner");
        engine::Destroy(go);
        return nullptr;
    }
    // The returner gets its item before the object goes active, so a later switch-off finds
    // something to put back.
    item->audioPoolReturner->Init(item);
    // The template is kept switched off in the scene; its copies play.
    go->SetActive(true);
    return item;
}

// Sets the source up anew each time, because a reused object keeps the values of its last play:
// Play2DAudioClip leaves the blend at 0 and BackgroundAudio changes the mixer group. The id is
// left for the id overload to fill in.
AudioController::Item AudioController::Play3DAudioClip(const std::shared_ptr<engine::AudioClip>& audioClip,
                                                       const engine::Vector3& worldPosition, bool rangePitch,
                                                       bool highPrio) {
    Item item = TakeItem();
    if (!item) return nullptr;
    engine::AudioSource* source = item->audioSource.Get();
    source->SetLoop(false);
    source->transform()->SetPosition(worldPosition);
    source->SetClip(audioClip);
    source->SetPriority(highPrio ? 0 : 256);
    source->SetSpatialBlend(1.0f);
    source->SetOutputAudioMixerGroup(SfxAudioMixerGroup);
    const float pitch = rangePitch ? 1.0f + engine::Random::Range(-0.1f, 0.1f) : 1.0f;
    source->SetPitch(pitch);
    source->Play();
    const float length = audioClip ? audioClip->length() : 0.0f;
    // Twice the length scaled by pitch leaves a margin after the sound ends: a 2 s clip gets 4.4 s
    // at pitch 1.1 and 3.6 s at 0.9.
    item->autoDestroy->destroyAfter = length * pitch * 2.0f;
    item->autoDestroy->ResetAutoDestroy();
    return item;
}

AudioController::Item AudioController::Attach3DAudipClip(std::string_view id, engine::GameObject* target,
                                                         bool rangePitch, bool highPrio) {
    if (!engine::Object::IsValid(target)) return nullptr;
    Item item = Play3DAudioClip(id, target->transform()->position(), rangePitch, highPrio);
    if (!item) return nullptr;
    engine::GameObject* go = item->audioSource->gameObject();
    AnchorGameObject* anchor = go->GetComponent<AnchorGameObject>();
    // A pooled object may still carry the anchor of an earlier attach, so a new one is added only
    // when none is found.
    if (anchor == nullptr) anchor = go->AddComponent<AnchorGameObject>();
    anchor->AnchorTo(target, engine::Vector3::zero(), false, false);
    return item;
}

// The item must not be null and must come in once per switch-off: duplicates are not looked for,
// and an item queued twice would be handed to two sounds.
void AudioController::ReturnToPool(const Item& audioClipPoolItem) {
    audioClipPoolItem->id.clear();
    pooledItems.push_back(audioClipPoolItem);
}

void AudioController::SetAudioVolume(float v, float m) {
    Database& db = Database::Instance();
    // Both values are stored first, because InitAudioVolumes reads them back from the Database.
    db.SetData(DB_VOLUME_SLIDER, v, true);
    db.SetData(DB_MUSIC_SLIDER, m, true);
    InitAudioVolumes();
}

void AudioController::InitAudioVolumes() {
    const engine::Vector2 volumes = GetAudioVolumes();
    if (!AudioMixer) return;
    // A stored volume of 1 becomes 0 dB and 0.5 about -6 dB.
    AudioMixer->SetFloat(AUDIO_MIXER_SFX_VOLUME, engine::AudioMixer::LinearToDecibels(volumes.x));
    AudioMixer->SetFloat(AUDIO_MIXER_BACKGROUND_VOLUME, engine::AudioMixer::LinearToDecibels(volumes.y));
}

engine::Vector2 AudioController::GetAudioVolumes() const {
    Database& db = Database::Instance();
    return {db.GetData(DB_VOLUME_SLIDER, 1.0f), db.GetData(DB_MUSIC_SLIDER, 1.0f)};
}

} // namespace game

// A mixer is authored by its document id ("MainMixer"), a mixer group as "<mixer id>/<group name>".
namespace engine {

template <>
struct FieldCodec<std::shared_ptr<AudioMixer>> {
    static void Read(std::shared_ptr<AudioMixer>& out, const Json& value, ReadContext& ctx) {
        if (value.is_null()) return out.reset();
        if (!value.is_string()) return ctx.Error("expected a mixer id");
        out = game::AudioMixers::Get(value.get<std::string>());
        if (!out) ctx.Error("no mixer \"" + value.get<std::string>() + "\"");
    }
    // Writes the mixer's name, which has to equal its document id for Read to find it again.
    static Json Write(const std::shared_ptr<AudioMixer>& value) {
        return value ? Json(value->name()) : Json(nullptr);
    }
};

template <>
struct FieldCodec<std::shared_ptr<AudioMixerGroup>> {
    static void Read(std::shared_ptr<AudioMixerGroup>& out, const Json& value, ReadContext& ctx) {
        if (value.is_null()) return out.reset();
        if (!value.is_string()) return ctx.Error("expected \"<mixer id>/<group name>\"");
        out = game::AudioMixers::GetGroup(value.get<std::string>());
        if (!out) ctx.Error("no mixer group \"" + value.get<std::string>() + "\"");
    }
    static Json Write(const std::shared_ptr<AudioMixerGroup>& value) {
        if (!value) return nullptr;
        auto mixer = value->audioMixer();
        return Json((mixer ? mixer->name() : std::string()) + "/" + value->name());
    }
};

} // namespace engine

namespace game {

// The idle queue and the configuration pointer are run-time state and so are not among the
// authored fields.
STONECLAW_COMPONENT(AudioController, FIELD(audioSourcePrefab), FIELD(AudioMixer), FIELD(SfxAudioMixerGroup),
                    FIELD(BackgrundAudioMixerGroup));

} // namespace game
