// The authored fields of the sound components. A mixer is written by its
// document id ("MainMixer"), a mixer group as "<mixer id>/<group name>".
#include "engine/scene/ComponentRegistry.h"
#include "fx/audio/AudioAssets.h"
#include "fx/audio/AudioController.h"
#include "fx/audio/AudioPoolReturner.h"
#include "fx/audio/BackgroundAudio.h"
#include "fx/audio/ButtonAudio.h"
#include "fx/audio/EnableAudio.h"

namespace engine {

template <>
struct FieldCodec<std::shared_ptr<AudioMixer>> {
    // A JSON null clears the field without an error. A value of the wrong type is reported and
    // leaves the field as it was, while an unknown id is reported and leaves it null.
    static void Read(std::shared_ptr<AudioMixer>& out, const Json& value, ReadContext& ctx) {
        if (value.is_null()) return out.reset();
        if (!value.is_string()) return ctx.Error("expected a mixer id");
        out = game::AudioMixers::Get(value.get<std::string>());
        if (!out) ctx.Error("no mixer \"" + value.get<std::string>() + "\"");
    }
    // A null mixer is written as JSON null, which Read turns back into an empty pointer.
    static Json Write(const std::shared_ptr<AudioMixer>& value) {
        return value ? Json(value->name()) : Json(nullptr);
    }
};

template <>
struct FieldCodec<std::shared_ptr<AudioMixerGroup>> {
    // Follows the same rules as the mixer codec; the whole path goes to GetGroup, which does the
    // splitting into mixer and group.
    static void Read(std::shared_ptr<AudioMixerGroup>& out, const Json& value, ReadContext& ctx) {
        if (value.is_null()) return out.reset();
        if (!value.is_string()) return ctx.Error("expected \"<mixer id>/<group name>\"");
        out = game::AudioMixers::GetGroup(value.get<std::string>());
        if (!out) ctx.Error("no mixer group \"" + value.get<std::string>() + "\"");
    }
    static Json Write(const std::shared_ptr<AudioMixerGroup>& value) {
        if (!value) return nullptr;
        auto mixer = value->audioMixer();
        // A group whose mixer is gone is still written, with an empty mixer part: a group named
        // "Effects" gives "/Effects".
        return Json((mixer ? mixer->name() : std::string()) + "/" + value->name());
    }
};

} // namespace engine

namespace game {

STONECLAW_COMPONENT(AudioController, FIELD(audioSourcePrefab), FIELD(AudioMixer), FIELD(SfxAudioMixerGroup),
                    FIELD(BackgrundAudioMixerGroup));
// Listed without fields, since its item is handed over by Init at run time.
STONECLAW_COMPONENT(AudioPoolReturner);
STONECLAW_COMPONENT(BackgroundAudio, FIELD(SFX), FIELD(StartDelay));
STONECLAW_COMPONENT(ButtonAudio, FIELD(onPressAudioId), FIELD(onHoverEnterAudioId));
STONECLAW_COMPONENT(EnableAudio, FIELD(SFX));

} // namespace game
