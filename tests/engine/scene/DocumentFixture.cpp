/*
 * Lists which members of the fixture's component and asset types a document may set, and under
 * which keys, so the tests can read and write them by name.
 */
#include "tests/engine/scene/DocumentFixture.h"

#include "engine/scene/AssetType.h"
#include "engine/scene/ComponentRegistry.h"

namespace doctest_types {

STONECLAW_COMPONENT(KitchenSink, FIELD(i), FIELD(f), FIELD(d), FIELD(big), FIELD(u), FIELD(b), FIELD(s), FIELD(gait),
                    FIELD(v2), FIELD(v3), FIELD(v4), FIELD(vi), FIELD(q), FIELD(color), FIELD(rect), FIELD(mask),
                    FIELD(ints), FIELD(gaits), FIELD(loot), FIELD(maybe), FIELD(target), FIELD(anchor), FIELD(sphere),
                    FIELD(anyCollider), FIELD(group), FIELD(spawn), FIELD(tuning), PROPERTY(level, SetLevel));
// `friend` is a C++ keyword and cannot name a member, so the document key is given separately.
STONECLAW_COMPONENT(Watcher, FIELD(speed), FIELD_AS("friend", friendRef));
STONECLAW_COMPONENT(Unmakeable);

STONECLAW_ASSET(Tuning, FIELD(speed), FIELD(tags), FIELD(bonus));
STONECLAW_ASSET(OtherAsset, FIELD(value));

} // namespace doctest_types
