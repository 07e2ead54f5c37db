/*
 * Declares the types that the document tests bind to JSON. An enum and a record are used as fields
 * of larger types, and an asset type is reached through a reference from the component that
 * collects the field kinds. The members' initial values matter, because tests compare them when a
 * document leaves a key out. The component and asset field lists are in the .cpp file, so a member
 * added there needs an entry in that list before a document can set it.
 */
#pragma once
// Component, record, enum and asset types the document tests read and write.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/VectorInt.h"
#include "engine/math/Vector4.h"
#include "engine/object/ComponentT.h"
#include "engine/object/LayerMask.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ContentRef.h"
#include "engine/scene/EnumNames.h"
#include "engine/scene/Fields.h"

namespace doctest_types {

enum class Gait { Idle, Walk, Run };
STONECLAW_ENUM(Gait, Idle, Walk, Run);

struct Loot {
    std::string item;
    int count = 1;
    std::vector<float> weights;
};
STONECLAW_RECORD(Loot, FIELD(item), FIELD(count), FIELD(weights));

struct Tuning {
    std::string id;
    float speed = 1.0f;
    std::vector<std::string> tags;
    Loot bonus;
};

struct OtherAsset {
    int value = 0;
};

/// One field of every kind.
class KitchenSink : public engine::ComponentT<KitchenSink> {
public:
    int i = 0;
    float f = 0.0f;
    double d = 0.0;
    int64_t big = 0;
    uint32_t u = 0;
    bool b = false;
    std::string s;
    Gait gait = Gait::Idle;
    engine::Vector2 v2;
    engine::Vector3 v3;
    engine::Vector4 v4;
    engine::Vector2Int vi;
    engine::Quaternion q;
    engine::Color color;
    engine::Rect rect;
    engine::LayerMask mask;
    std::vector<int> ints;
    std::vector<Gait> gaits;
    std::vector<Loot> loot;
    std::optional<int> maybe;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Transform> anchor;
    engine::Ref<engine::SphereCollider> sphere;
    engine::Ref<engine::Collider> anyCollider;
    std::vector<engine::Ref<engine::GameObject>> group;
    engine::PrefabRef spawn;
    engine::AssetRef<Tuning> tuning;

    /// Clamped to [0, 10] by its setter.
    float level() const { return level_; }
    // level_ is private, so a document's value passes through here as well: 99 is stored as 10 and
    // -3 as 0.
    void SetLevel(float level) { level_ = level < 0 ? 0 : (level > 10 ? 10 : level); }

private:
    float level_ = 1.0f;
};

/// Records what it saw when it woke, to show fields and references are in place before Awake.
class Watcher : public engine::ComponentT<Watcher> {
public:
    float speed = 0.0f;
    engine::Ref<engine::GameObject> friendRef;

    // Differs from speed's default of 0, so "Awake has not run" can be told from "Awake ran before
    // the field was set".
    float speedAtAwake = -1.0f;
    bool friendAtAwake = false;
    int awakeCount = 0;
    int startCount = 0;
    // Shared by all watchers and not emptied here, so entries of earlier tests in the same process
    // remain until someone clears it.
    static inline std::vector<std::string> log;

protected:
    void Awake() override {
        // Copied at this moment, because a look at the fields after the build could not tell when
        // they were filled.
        speedAtAwake = speed;
        friendAtAwake = static_cast<bool>(friendRef);
        ++awakeCount;
        log.push_back("Awake:" + gameObject()->name());
    }
    void Start() override {
        ++startCount;
        log.push_back("Start:" + gameObject()->name());
    }
};

/// Not copyable into documents: no public default constructor.
class Unmakeable : public engine::ComponentT<Unmakeable> {
public:
    // Declaring this constructor keeps the compiler from supplying a default one.
    explicit Unmakeable(int) {}
};

} // namespace doctest_types
