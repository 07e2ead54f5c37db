#pragma once
// Small records of the shapes the game keeps in the save store: a record
// with every field kind, nested records in an integer-keyed map, an optional.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/save/SaveJson.h"
#include "engine/util/DateTime.h"

namespace game::testing {

enum class TestRarity : std::int32_t { Common = 0, Uncommon = 1, Rare = 2, Epic = 3, Legendary = 4 };

struct TestSlot {
    std::int32_t index = 0;
    bool purchased = false;
    bool operator==(const TestSlot&) const = default;
};
SAVE_RECORD(TestSlot, index, purchased)

struct TestRecord {
    std::string id;
    std::int32_t stage = 0;
    std::int64_t growthEndTime = -1;
    float speed = 0;
    TestRarity rarity = TestRarity::Common;
    engine::DateTime endTime;
    std::vector<std::int32_t> upgrades;
    std::map<std::int32_t, TestSlot> slots;
    std::optional<std::string> note;
    /// Not saved: left out of the field list.
    int cache = 0;

    bool operator==(const TestRecord& o) const {
        return id == o.id && stage == o.stage && growthEndTime == o.growthEndTime && speed == o.speed &&
               rarity == o.rarity && endTime.Ticks() == o.endTime.Ticks() &&
               endTime.Kind() == o.endTime.Kind() && upgrades == o.upgrades && slots == o.slots &&
               note == o.note;
    }
};
SAVE_RECORD(TestRecord, id, stage, growthEndTime, speed, rarity, endTime, upgrades, slots, note)

inline TestRecord SampleRecord(std::string id, std::int32_t stage) {
    TestRecord r;
    r.id = std::move(id);
    r.stage = stage;
    r.growthEndTime = 1'700'000'000 + stage;
    r.speed = 0.1f * float(stage + 1);
    r.rarity = TestRarity::Epic;
    r.endTime = engine::DateTime::FromTicks(638'000'000'000'000'000 + stage, engine::DateTimeKind::Utc);
    r.upgrades = {0, stage, 2};
    r.slots = {{0, {0, true}}, {12, {12, false}}};
    if (stage % 2) r.note = "odd";
    return r;
}

} // namespace game::testing
