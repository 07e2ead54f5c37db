// The authored fields of audio sources, for scene and template documents. A
// clip is written {"name": "roar", "length": 1.5}.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

// Reads and writes a clip pointer as a small object, or null for no clip. It has to stand before
// the AudioSource registration, whose clip property needs it.
template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
    static void Read(std::shared_ptr<AudioClip>& out, const Json& value, ReadContext& ctx) {
        if (value.is_null()) return out.reset();
        std::string name;
        // Negative marks a missing length, because 0 is a valid one: {"name": "roar", "length": 0}
        // is accepted, {"name": "roar"} is an error.
        float length = -1.0f;
        if (value.is_object()) {
            for (auto it = value.begin(); it != value.end(); ++it) {
                auto scope = ctx.Member(it.key());
                if (it.key() == "name") ReadField(name, *it, ctx);
                else if (it.key() == "length") ReadField(length, *it, ctx);
                else ctx.Error("unknown field (expected \"name\" and \"length\")");
            }
        }
        // Values that are not objects also end here, their name still empty. On this error out
        // keeps its former clip.
        if (name.empty() || length < 0.0f)
            return ctx.Error("expected {\"name\": \"clip\", \"length\": seconds}, got " + detail::JsonKind(value));
        // Makes a new clip without consulting or filling the registry, so two sources naming
        // "roar" get separate clips.
        out = AudioClip::Create(name, length);
    }
    static Json Write(const std::shared_ptr<AudioClip>& value) {
        if (!value) return nullptr;
        return Json{{"name", value->name()}, {"length", WriteField(value->length())}};
    }
};

STONECLAW_COMPONENT(AudioSource, PROPERTY(clip, SetClip), PROPERTY(volume, SetVolume), PROPERTY(pitch, SetPitch),
                    PROPERTY(loop, SetLoop), PROPERTY(mute, SetMute), PROPERTY(spatialBlend, SetSpatialBlend),
                    PROPERTY(priority, SetPriority), PROPERTY(playOnAwake, SetPlayOnAwake));
STONECLAW_COMPONENT(AudioListener);

} // namespace engine
