#pragma once
// A sound as a record: a name and a length in seconds. Shared through
// std::shared_ptr. Content registers its clips by name (Register) and looks
// them up with Find.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioClip {
public:
    /// A new clip; a negative or non-finite length becomes 0 (logged).
    static std::shared_ptr<AudioClip> Create(std::string_view name, float lengthSeconds);

    /// Makes a clip findable by its name (replacing one of the same name).
    static void Register(std::shared_ptr<AudioClip> clip);
    /// The registered clip of that name; null when none.
    static std::shared_ptr<AudioClip> Find(std::string_view name);
    /// Forgets every registered clip.
    static void ClearRegistry();

    const std::string& name() const { return name_; }
    float length() const { return length_; }

    AudioClip(std::string_view name, float lengthSeconds);

private:
    std::string name_;
    float length_;
};

} // namespace engine
