// Field binding: every kind of field reads from a document, writes back the
// same, and a bad value fails with the document, object, component and field.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/object/Find.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/util/Debug.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/DocumentBuilder.h"
#include "engine/scene/DocumentWriter.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/scene/DocumentFixture.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/GameHarness.h"

namespace {

using doctest_types::Gait;
using doctest_types::KitchenSink;
using engine::Json;

// Each Build makes a scene of its own and replaces roots_ with the objects it made, so a test that
// builds twice reads the second result through Sink() and roots_. Pointers taken before the second
// Build do not move on to the new objects.
class DocumentFieldsTest : public ::testing::Test {
protected:
    // Asset and template ids in the tests, such as "tuning_fast" and "crate", are looked up in
    // this fixture folder, so an expectation like speed 7.5 depends on its files as well as on the
    // code here.
    DocumentFieldsTest() : game_({.content = support::GameHarness::Fixture("documents")}) {}

    // Builds `objects` (a JSON list) into a fresh scene; the builder's error text, or "" when sound.
    std::string Build(const Json& objects) {
        scene_ = engine::SceneManager::CreateScene("Test");
        // The path serves as a label: the objects come from the argument, and BadFieldTest expects
        // error texts to start with this name.
        engine::DocumentBuilder builder("scenes/Test.json");
        for (const Json& spec : objects) builder.BuildRoot(spec, scene_);
        // Finish comes after the last root and before ErrorSummary, so that whatever it reports is
        // part of the returned text.
        builder.Finish();
        roots_ = builder.roots();
        return builder.ErrorSummary();
    }

    // at() throws std::out_of_range when the last Build made fewer roots than asked for, where
    // operator[] would read past the end.
    KitchenSink* Sink(size_t root = 0) { return roots_.at(root)->GetComponent<KitchenSink>(); }

    // Declared first, so the game is constructed before the scene and the roots, and destroyed
    // after them.
    support::GameHarness game_;
    engine::Scene scene_;
    // Plain pointers to the roots of the latest Build; the fixture does not delete them.
    std::vector<engine::GameObject*> roots_;
};

// The sink's fields as a document writes them.
const Json kEveryKind = Json::parse(R"({
  "type": "KitchenSink", "enabled": false,
  "i": -7, "f": 0.1, "d": 2.25, "big": 9007199254740993, "u": 4000000000, "b": true, "s": "text",
  "gait": "Run", "v2": [1.0, 2.0], "v3": [1.0, 2.0, 3.0], "v4": [1.0, 2.0, 3.0, 4.0], "vi": [4, 5],
  "q": [0.0, 90.0, 0.0], "color": [1.0, 0.5, 0.0, 1.0], "rect": [0.0, 1.0, 10.0, 20.0],
  "mask": ["Default", "Water"], "ints": [1, 2, 3], "gaits": ["Walk", "Idle"],
  "loot": [{"item": "bone_0", "count": 2, "weights": [0.5, 1.5]}, {"item": "meat", "count": 1, "weights": []}],
  "maybe": 12,
  "target": {"ref": "Sink/Child"}, "anchor": {"ref": "Sink/Child"},
  "sphere": {"ref": "Sink", "component": "SphereCollider"}, "anyCollider": {"ref": "Sink", "component": "SphereCollider"},
  "group": [{"ref": "Sink"}, {"ref": "Sink/Child"}],
  "spawn": "crate", "tuning": "tuning_fast", "level": 4.0
})");

// Puts a sink into the surroundings its references need: a root "Sink" that also carries a
// SphereCollider, and a child reachable as "Sink/Child". The explicit Json::array calls keep lists
// as lists, since a braced list made up of [string, value] pairs would become an object.
Json SinkObject(const Json& sink) {
    return Json::array({{{"name", "Sink"},
                         {"components", Json::array({{{"type", "SphereCollider"}}, sink})},
                         {"children", Json::array({{{"name", "Child"}}})}}});
}

// ASSERT stands where a later line dereferences or indexes the value, EXPECT elsewhere, so that
// one wrong field does not hide the others.
TEST_F(DocumentFieldsTest, EveryKindOfFieldIsRead) {
    ASSERT_EQ(Build(SinkObject(kEveryKind)), "");
    KitchenSink* k = Sink();
    ASSERT_NE(k, nullptr);
    engine::GameObject* child = roots_[0]->transform()->GetChild(0)->gameObject();
    EXPECT_FALSE(k->enabled());
    EXPECT_EQ(k->i, -7);
    // 0.1 has no exact binary form, so the check allows the few units in the last place that
    // EXPECT_FLOAT_EQ tolerates.
    EXPECT_FLOAT_EQ(k->f, 0.1f);
    EXPECT_EQ(k->d, 2.25);
    // This is 2^53 + 1, the first whole number a double cannot hold. Read by way of a double it
    // would come out as 9007199254740992.
    EXPECT_EQ(k->big, 9007199254740993LL);
    // Above the largest int (2147483647) but within 32 unsigned bits, so a reader going through a
    // signed int would fail here.
    EXPECT_EQ(k->u, 4000000000u);
    EXPECT_TRUE(k->b);
    EXPECT_EQ(k->s, "text");
    EXPECT_EQ(k->gait, Gait::Run);
    EXPECT_EQ(k->v3, engine::Vector3(1, 2, 3));
    EXPECT_EQ(k->v4.w, 4.0f);
    EXPECT_EQ(k->vi, engine::Vector2Int(4, 5));
    // The document gives a rotation as three angles in degrees, not as four quaternion components.
    // The tolerance covers the rounding of the trigonometry.
    EXPECT_NEAR((k->q * engine::Vector3::forward()).x, 1.0f, 1e-5f);  // yaw 90 turns +z to +x
    EXPECT_EQ(k->color.g, 0.5f);
    EXPECT_EQ(k->rect.height, 20.0f);
    // The document lists layers by name, and the names combine into one bit mask, the same value
    // that GetMask gives for them.
    EXPECT_EQ(k->mask.value, engine::LayerMask::GetMask("Default", "Water"));
    EXPECT_EQ(k->ints, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(k->gaits, (std::vector<Gait>{Gait::Walk, Gait::Idle}));
    ASSERT_EQ(k->loot.size(), 2u);
    EXPECT_EQ(k->loot[0].item, "bone_0");
    EXPECT_EQ(k->loot[0].weights, (std::vector<float>{0.5f, 1.5f}));
    EXPECT_EQ(k->maybe, 12);
    EXPECT_EQ(k->target.Get(), child);
    // "anchor" and "target" hold the same reference text; the field's type decides whether the
    // object or its Transform is stored.
    EXPECT_EQ(k->anchor.Get(), child->transform());
    EXPECT_EQ(k->sphere.Get(), roots_[0]->GetComponent<engine::SphereCollider>());
    // The field is declared with the base type Collider, so a reference has to accept a component
    // of a derived type as well.
    EXPECT_EQ(k->anyCollider.Get(), k->sphere.Get());
    ASSERT_EQ(k->group.size(), 2u);
    EXPECT_EQ(k->group[1].Get(), child);
    EXPECT_EQ(k->spawn.id, "crate");
    // Has to stop the test when the asset is not there, because the next lines go through the
    // reference.
    ASSERT_TRUE(k->tuning);
    EXPECT_EQ(k->tuning->speed, 7.5f);
    EXPECT_EQ(k->tuning->bonus.count, 3);
    EXPECT_EQ(k->level(), 4.0f);
}

TEST_F(DocumentFieldsTest, WritingGivesBackWhatWasRead) {
    ASSERT_EQ(Build(SinkObject(kEveryKind)), "");
    // kEveryKind sets each field listed for KitchenSink, so no default gets mixed into the
    // comparison. It also requires the float 0.1f to be written as 0.1, and enums, layers and
    // references to go back to their names.
    EXPECT_EQ(engine::WriteComponent(*Sink()), kEveryKind);
    // And the written object builds again into the same thing.
    Json written = engine::WriteObject(*roots_[0]);
    // Build replaces roots_, which is why `written` is taken beforehand; afterwards back() is the
    // rebuilt object, the single root of the second scene.
    ASSERT_EQ(Build(Json::array({written})), "");
    EXPECT_EQ(engine::WriteObject(*roots_.back()), written);
}

TEST_F(DocumentFieldsTest, UnsetFieldsKeepTheirDefaultsAndSettersApply) {
    // Three situations at once: most keys are absent, "level" lies outside the setter's range, and
    // null is given to an optional and to a reference, which has to be accepted without an error.
    ASSERT_EQ(Build(SinkObject({{"type", "KitchenSink"}, {"level", 99}, {"maybe", nullptr}, {"target", nullptr}})), "");
    EXPECT_EQ(Sink()->i, 0);
    EXPECT_EQ(Sink()->gait, Gait::Idle);
    EXPECT_EQ(Sink()->level(), 10.0f);  // through SetLevel's clamp
    EXPECT_FALSE(Sink()->maybe.has_value());
    EXPECT_EQ(engine::WriteComponent(*Sink())["maybe"], nullptr);
}

TEST_F(DocumentFieldsTest, ColoursReadFromHexToo) {
    // Eight hex digits are red, green, blue, alpha: FF is 255 and gives 1.0, 80 is 128, 00 is 0
    // and 40 is 64, each divided by 255.
    ASSERT_EQ(Build(SinkObject({{"type", "KitchenSink"}, {"color", "#FF800040"}})), "");
    EXPECT_EQ(Sink()->color.r, 1.0f);
    EXPECT_NEAR(Sink()->color.g, 128 / 255.0f, 1e-6f);
    EXPECT_NEAR(Sink()->color.a, 64 / 255.0f, 1e-6f);
}

struct BadField {
    // Becomes the last part of the test's name, so it must be unique in the list and hold just
    // letters, digits and underscores.
    const char* name;
    // Written without "type", which the test body adds.
    Json sink;  // the KitchenSink component
    // A part of the expected error text, not the whole of it.
    const char* message;
};

// Takes Build from the fixture and GetParam from the parameter interface, so each BadField runs as
// a test of its own with a fresh game.
class BadFieldTest : public DocumentFieldsTest, public ::testing::WithParamInterface<BadField> {};

TEST_P(BadFieldTest, FailsNamingDocumentObjectComponentAndField) {
    // A copy, because GetParam returns a const reference and the type still has to be added.
    Json sink = GetParam().sink;
    sink["type"] = "KitchenSink";
    std::string errors = Build(SinkObject(sink));
    EXPECT_NE(errors.find(GetParam().message), std::string::npos) << errors;
    // rfind with position 0 can match at the very start and nowhere else, which makes this a
    // "starts with" check. It holds for faults inside an asset file too: the message still begins
    // with the document and field that asked for the asset.
    EXPECT_EQ(errors.rfind("scenes/Test.json: object \"Sink\", component \"KitchenSink\", field ", 0), 0u) << errors;
}

// The range cases sit beyond what the field's type can hold: 3000000000 is more than an int's
// 2147483647, and 1e300 more than a float's roughly 3.4e38. Faults inside lists and records extend
// the field name with an index or member, as in "ints[1]" or "loot[0].cnt", so the author can find
// the exact value.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BadFieldTest,
    ::testing::Values(
        BadField{"UnknownField", {{"speed", 1}}, "field \"speed\": unknown field of KitchenSink (known: enabled, i, f"},
        BadField{"IntFromString", {{"i", "3"}}, "field \"i\": expected a whole number, got a string"},
        BadField{"IntFromFraction", {{"i", 1.5}}, "field \"i\": expected a whole number, got the number 1.5"},
        BadField{"IntOutOfRange", {{"i", 3000000000LL}}, "field \"i\": the number 3000000000 is out of range"},
        BadField{"UnsignedNegative", {{"u", -1}}, "field \"u\": the number -1 is out of range"},
        BadField{"FloatTooBig", {{"f", 1e300}}, "field \"f\": the number 1e+300 is out of range"},
        BadField{"BoolFromNumber", {{"b", 1}}, "field \"b\": expected true or false, got the number 1"},
        BadField{"UnknownEnumName", {{"gait", "Sprint"}}, "field \"gait\": \"Sprint\" is not one of Idle, Walk, Run"},
        BadField{"ShortVector", {{"v3", {1, 2}}}, "field \"v3\": expected a list of 3 numbers, got a list"},
        BadField{"BadHexColour", {{"color", "#12345"}}, "field \"color\": expected a colour \"#RRGGBB\""},
        BadField{"UnknownLayer", {{"mask", {"Lava"}}}, "field \"mask[0]\": no layer is named \"Lava\""},
        BadField{"ListItem", {{"ints", {1, "two"}}}, "field \"ints[1]\": expected a whole number, got a string"},
        BadField{"RecordField", {{"loot", {{{"item", "x"}, {"cnt", 1}}}}}, "field \"loot[0].cnt\": unknown field"},
        BadField{"UnresolvedRef", {{"target", {{"ref", "Sink/Nope"}}}},
                 "field \"target\": no object \"Sink/Nope\" in this document"},
        BadField{"RefToMissingComponent", {{"sphere", {{"ref", "Sink/Child"}}}},
                 "field \"sphere\": reference \"Sink/Child\": \"Child\" has no SphereCollider"},
        BadField{"RefComponentOfWrongType", {{"sphere", {{"ref", "Sink"}, {"component", "KitchenSink"}}}},
                 "field \"sphere\": reference \"Sink\": KitchenSink is not a SphereCollider"},
        BadField{"RefUnknownComponent", {{"sphere", {{"ref", "Sink"}, {"component", "Spline"}}}},
                 "field \"sphere\": unknown component type \"Spline\""},
        BadField{"RefNotAnObject", {{"target", "Sink"}}, "field \"target\": expected {\"ref\": \"path\"}"},
        BadField{"MissingTemplate", {{"spawn", "nope"}}, "field \"spawn\": no template \"nope\" (expected prefabs/nope.json)"},
        BadField{"MissingAsset", {{"tuning", "nope"}}, "config/nope.json: no such configuration asset"},
        BadField{"AssetOfAnotherType", {{"tuning", "other"}}, "config/other.json: the asset is a OtherAsset, not a Tuning"},
        BadField{"AssetWithBadField", {{"tuning", "broken_field"}},
                 "config/broken_field.json: field \"speed\": expected a number, got a string"},
        BadField{"AssetIdNotFileName", {{"tuning", "misnamed"}},
                 "config/misnamed.json: field \"id\": expected \"misnamed\" (the file's name)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers faults of the object description itself, where there may be no component to name. Objects
// are named by their path from the root, so B below A is "A/B".
TEST_F(DocumentFieldsTest, ObjectFaultsNameTheObjectPath) {
    struct Case {
        Json objects;
        const char* message;
    };
    // A component without a "type" has no name to report, so its message falls back to the
    // position, "components[0]". The Watcher case shows that the known fields are listed under
    // their document names: "friend", not friendRef.
    const Case cases[] = {
        {Json::parse(R"([{"name": "A", "children": [{"name": "B", "components": [{"type": "Spline"}]}]}])"),
         "scenes/Test.json: object \"A/B\", component \"Spline\": unknown component type"},
        {Json::parse(R"([{"name": "A", "colour": 1}])"), "object \"A\", field \"colour\": unknown key"},
        {Json::parse(R"([{"name": "A", "layer": "Lava"}])"), "object \"A\", field \"layer\": no layer is named \"Lava\""},
        {Json::parse(R"([{"name": "A", "transform": {"position": [1, 2]}}])"),
         "object \"A\", field \"transform.position\": expected a list of 3 numbers"},
        {Json::parse(R"([{"name": "A", "transform": {"size": [1, 2, 3]}}])"), "field \"transform.size\": unknown key"},
        {Json::parse(R"([{"name": "A", "components": [{"type": "Transform"}]}])"),
         "component \"Transform\": the Transform is set with the object's \"transform\" key"},
        {Json::parse(R"([{"name": "A", "components": [{"type": "Collider"}]}])"),
         "component \"Collider\": the type cannot be created from a document"},
        {Json::parse(R"([{"name": "A", "components": [{"type": "Unmakeable"}]}])"),
         "component \"Unmakeable\": the type cannot be created from a document"},
        {Json::parse(R"([{"name": "A", "components": [{"radius": 1}]}])"),
         "object \"A\", field \"components[0]\": expected {\"type\": \"ComponentName\", ...}"},
        {Json::parse(R"([{"name": "A", "children": [{"prefab": "nope"}]}])"), "template \"nope\" cannot be placed"},
        {Json::parse(R"([{"prefab": "loop"}])"), "prefabs/loop.json: the template contains itself"},
        {Json::parse(R"([{"name": "A", "components": [{"type": "Watcher", "friend": {"ref": "A"}, "x": 1}]}])"),
         "object \"A\", component \"Watcher\", field \"x\": unknown field of Watcher (known: enabled, speed, friend)"},
        {Json::parse(R"([7])"), "scenes/Test.json: expected an object description, got the number 7"},
    };
    for (const Case& c : cases) {
        // Build uses a new builder for each case, so errors do not carry over from one to the
        // next. EXPECT below lets the remaining cases run after a mismatch.
        std::string errors = Build(c.objects);
        EXPECT_NE(errors.find(c.message), std::string::npos) << c.objects.dump() << "\n" << errors;
    }
}

TEST(FieldJson, FloatsWriteInTheirShortestForm) {
    // Widened to double, 0.1f is 0.10000000149011612, and a plain dump would show those digits.
    // The expected text is the shortest one that still reads back as the same float.
    EXPECT_EQ(engine::detail::FloatJson(0.1f).dump(), "0.1");
    EXPECT_EQ(engine::detail::FloatJson(6.5f).dump(), "6.5");
    EXPECT_EQ(engine::detail::FloatJson(1e-7f).dump(), "1e-07");
    // 2^24, a whole number: the ".0" keeps it a floating-point value in the document.
    EXPECT_EQ(engine::detail::FloatJson(16777216.0f).dump(), "16777216.0");
}

TEST(FieldJson, EnumNamesSplitAndLookUp) {
    EXPECT_EQ(engine::EnumFromName<Gait>("Walk"), Gait::Walk);
    // Names match by exact case, and an unknown one gives an empty optional, not a default
    // enumerator.
    EXPECT_EQ(engine::EnumFromName<Gait>("walk"), std::nullopt);
    EXPECT_EQ(engine::EnumToName(Gait::Run), "Run");
    // Blanks and line breaks around the commas are dropped. The results are views into the
    // argument, so the text must outlive them; here it is a literal, which does.
    EXPECT_EQ(engine::detail::SplitEnumNames(" A,B ,\n C"), (std::vector<std::string_view>{"A", "B", "C"}));
}

TEST(FieldJson, PrettyJsonKeepsPlainListsOnOneLine) {
    Json v = Json::parse(R"({"name": "A", "p": [1, 2], "c": [{"t": "x"}], "e": []})");
    // "p" holds plain numbers and stays on one line, "c" holds an object and is spread out, and
    // the empty list stays "[]". The keys keep the order of the source text.
    EXPECT_EQ(engine::PrettyJson(v),
              "{\n  \"name\": \"A\",\n  \"p\": [1, 2],\n  \"c\": [\n    {\n      \"t\": \"x\"\n    }\n  ],\n"
              "  \"e\": []\n}");
    EXPECT_EQ(Json::parse(engine::PrettyJson(v)), v);
}

} // namespace

namespace {

// Every creatable registered type writes what it reads: a default instance written,
// read back into a new object and written again gives the same document.
TEST_F(DocumentFieldsTest, EveryRegisteredTypeReadsBackWhatItWrites) {
    // Game components read the shipped tuning and sheets when they are created.
    game_.UseContent(::support::ContentDir());
    for (const engine::ComponentType* type : engine::ComponentRegistry::All()) {
        // A type that a document cannot create has no default instance to write, so it is left out
        // of the round trip.
        if (!type->creatable() || type->name() == "Unmakeable") continue;
        engine::GameObject* go = engine::GameObject::Create("Probe");
        engine::Component* c = go->AddComponent(type->Create());
        ASSERT_NE(c, nullptr) << type->name();
        Json written = engine::WriteComponent(*c);
        EXPECT_EQ(written["type"], type->name());
        // The extra one is the "type" key: a type with three field names has to write four keys,
        // so no field may be dropped for holding its default.
        EXPECT_EQ(written.size(), type->FieldNames().size() + 1) << type->name() << " " << written.dump();
        std::string errors = Build(Json::array({{{"name", "Copy"}, {"components", Json::array({written})}}}));
        // An ASSERT inside the loop ends the whole test, so the types after the first one failing
        // here are not checked.
        ASSERT_EQ(errors, "") << type->name();
        // The loop knows the type through its registry entry and not as a C++ type, so the lookup
        // goes through FindOn instead of GetComponent.
        const engine::Component* copy = type->FindOn(*roots_.back());
        ASSERT_NE(copy, nullptr) << type->name();
        EXPECT_EQ(engine::WriteComponent(*copy), written) << type->name();
    }
}

} // namespace

namespace {

// Skinned meshes come from documents: the mesh by name, its channels by their names in
// index order, ready for every creation callback of the scene.
TEST_F(DocumentFieldsTest, ASkinnedRendererAuthorsItsMeshAndNamedChannels) {
    std::string errors = Build(Json::parse(R"([
        {"name": "Eye", "components": [
            {"type": "SkinnedMeshRenderer", "mesh": "eye_left", "blendShapes": ["Neutral", "Happy", "Sad"]}]},
        {"name": "Plain", "components": [{"type": "SkinnedMeshRenderer"}]}
    ])"));
    ASSERT_EQ(errors, "");
    auto* eye = roots_.at(0)->GetComponent<engine::SkinnedMeshRenderer>();
    ASSERT_NE(eye->sharedMesh(), nullptr);
    EXPECT_EQ(eye->meshName(), "eye_left");
    EXPECT_EQ(eye->blendShapeCount(), 3);
    // A channel's index is its position in the authored list, so "Sad", the third name, is 2.
    EXPECT_EQ(eye->sharedMesh()->GetBlendShapeIndex("Sad"), 2);
    eye->SetBlendShapeWeight(1, 40.0f);
    EXPECT_FLOAT_EQ(eye->GetBlendShapeWeight(1), 40.0f);
    EXPECT_EQ(roots_.at(1)->GetComponent<engine::SkinnedMeshRenderer>()->sharedMesh(), nullptr)
        << "nothing authored, no mesh";

    // Renaming gives the renderer a mesh of its own: the one it shared keeps its name.
    const std::shared_ptr<engine::Mesh> shared = eye->sharedMesh();
    // `shared` holds on to the mesh from before the call, so both names can be compared
    // afterwards.
    eye->SetMeshName("eye_right");
    EXPECT_EQ(shared->name(), "eye_left");
    EXPECT_EQ(eye->blendShapeNames(), (std::vector<std::string>{"Neutral", "Happy", "Sad"}));

    // The capture has to exist before Build, since the repeated channel name shows up as a logged
    // error and not in the builder's error text, which stays empty.
    engine::LogCapture capture;
    EXPECT_EQ(Build(Json::parse(R"([{"name": "Twice", "components": [
        {"type": "SkinnedMeshRenderer", "blendShapes": ["Blink", "Blink"]}]}])")),
              "");
    EXPECT_TRUE(capture.Contains("already exists", engine::LogLevel::Error));
    // The first "Blink" is kept and the second is refused, which leaves one channel.
    EXPECT_EQ(roots_.at(0)->GetComponent<engine::SkinnedMeshRenderer>()->blendShapeCount(), 1);
}

} // namespace
