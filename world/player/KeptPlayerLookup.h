#pragma once
// What GetComponent<PlayerController>() gives for the bodies a trigger zone asks about every
// fixed step, kept for the last few objects asked. An object's answer depends only on which
// components it has and which of them live; every change of those moves its subtree stamp
// (engine::SubtreeStamp), and an object made later, at any address, is stamped with a value
// no earlier object had, so a kept answer is given only while the object's stamp reads as
// when it was kept.
#include <array>
#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/SubtreeStamp.h"

namespace game {

class PlayerController;

class KeptPlayerLookup {
public:
    /// other.GetComponent<PlayerController>().
    PlayerController* Of(const engine::Component& other) {
        const engine::GameObject* object = other.gameObject();
        const uint64_t stamp = engine::SubtreeStamp(*object);
        for (const Entry& e : entries_)
            if (e.object == object && e.stamp == stamp) return e.player;
        return Keep(*object, stamp);
    }

private:
    /// Looks the object up and keeps the answer in place of the oldest kept one.
    PlayerController* Keep(const engine::GameObject& object, uint64_t stamp);

    struct Entry {
        const engine::GameObject* object = nullptr;  // compared only, never read
        uint64_t stamp = 0;
        PlayerController* player = nullptr;
    };
    std::array<Entry, 4> entries_{};
    size_t next_ = 0;
};

} // namespace game
