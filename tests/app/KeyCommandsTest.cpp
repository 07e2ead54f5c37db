// The console's keyboard and wheel: what a script reading the keys sees frame by
// frame, and the flash command's effect on the object named.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Json.h"
#include "engine/render/SpriteRenderer.h"
#include "fx/effects/ColorOverlayFlasher.h"
#include "fx/effects/ToonMaterialFlasher.h"
#include "tests/support/GameHarness.h"

namespace {

using support::CommandResult;
using support::GameHarness;

/// Notes, every frame, what a developer script reads of the key "d" and the wheel.
class InputReader : public engine::ComponentT<InputReader> {
public:
    // The three counters and the wheel list run on through the whole test and are not reset
    // between commands, so each later expectation is a total that includes what the earlier
    // commands did.
    int downs = 0;
    int heldFrames = 0;
    int ups = 0;
    std::vector<float> wheel;

protected:
    // Adds at most one to each counter per frame. A key held over thirty frames therefore gives
    // one down, thirty held frames and one up.
    void Update() override {
        downs += engine::Input::GetKeyDown(engine::KeyCode::D) ? 1 : 0;
        heldFrames += engine::Input::GetKey(engine::KeyCode::D) ? 1 : 0;
        ups += engine::Input::GetKeyUp(engine::KeyCode::D) ? 1 : 0;
        // Frames without a turn are left out, so the list's length is the number of frames in
        // which the wheel moved and its entries keep their order.
        if (engine::Input::mouseScrollDelta().y != 0.0f) wheel.push_back(engine::Input::mouseScrollDelta().y);
    }
};

// Gives nullptr when the scene does not load, so callers assert on the result before reading it.
// The component belongs to the object it was added to; the tests just borrow the pointer.
InputReader* Reader(GameHarness& game) {
    if (!game.LoadScene("Sandbox")) return nullptr;
    auto* object = engine::GameObject::Create("Reader");
    return object->AddComponent<InputReader>();
}

TEST(KeyCommand, ATapIsOneFrameDownAndAHoldLastsItsSeconds) {
    GameHarness game;
    InputReader* reader = Reader(game);
    ASSERT_NE(reader, nullptr);
    CommandResult r = game.Run("key d");
    ASSERT_TRUE(r.ok) << r.err;
    EXPECT_EQ(reader->downs, 1);
    EXPECT_EQ(reader->heldFrames, 1);
    EXPECT_EQ(reader->ups, 1) << "lifted before the command ends";
    ASSERT_TRUE(game.Run("key D 0.5").ok) << "case does not matter";
    EXPECT_EQ(reader->downs, 2);
    // The tap gave 1 held frame, and half a second at 60 frames a second adds 30, which makes 31.
    EXPECT_EQ(reader->heldFrames, 1 + 30);
    EXPECT_EQ(reader->ups, 2);
    ASSERT_TRUE(game.Run("key e").ok);
    EXPECT_EQ(reader->downs, 2) << "another key";
}

TEST(WheelCommand, TheWheelTurnsInOneFrameThenTheGameRunsOn) {
    GameHarness game;
    InputReader* reader = Reader(game);
    ASSERT_NE(reader, nullptr);
    CommandResult r = game.Run("wheel -1");
    ASSERT_TRUE(r.ok) << r.err;
    // A single entry shows that the whole turn arrives in one frame and is not repeated in the
    // next.
    EXPECT_EQ(reader->wheel, std::vector<float>{-1.0f});
    // The space after the number keeps "frame 10" or "frame 12" from matching.
    EXPECT_NE(r.out.find("frame 1 "), std::string::npos) << r.out;
    r = game.Run("wheel 2.5 1");
    ASSERT_TRUE(r.ok) << r.err;
    EXPECT_EQ(reader->wheel, (std::vector<float>{-1.0f, 2.5f}));
    // One frame from the first command, one in which the wheel turns, then 1 second at 60 frames:
    // 1 + 1 + 60 = 62.
    EXPECT_NE(r.out.find("frame 62 "), std::string::npos) << r.out;
}

// The text in err is searched for within the message, so it may stop early, as the shiftlock case
// does in the middle of the list of keys.
struct BadLine {
    const char* line;
    const char* err;
};

TEST(DeviceCommands, RefuseWhatTheyCannotDoSayingWhy) {
    const BadLine cases[] = {
        {"key", "error: key: expected 1 to 2 arguments (usage: key KEY [S])"},
        {"key shiftlock", "error: key: no key \"shiftlock\" (a..z"},
        {"key d -1", "error: key: S must be a number from 0 to 600"},
        {"wheel", "error: wheel: expected 1 to 2 arguments"},
        {"wheel nan", "error: wheel: DY must be a number from -1000 to 1000, got \"nan\""},
        {"wheel 1 soon", "error: wheel: S must be a number"},
        {"flash Crate", "error: flash: expected 2 arguments (usage: flash PATH toon|sprite)"},
        {"flash Crate glow", "error: flash: the kind is toon or sprite, not \"glow\""},
        {"flash Nope toon", "error: flash: no object at \"Nope\""},
    };
    // One game serves all the lines, so a refused command must also leave the console able to
    // answer the next one.
    GameHarness game;
    ASSERT_TRUE(game.LoadScene("Sandbox"));
    for (const BadLine& c : cases) {
        CommandResult r = game.Run(c.line);
        EXPECT_FALSE(r.ok) << c.line;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << c.line << "\nerr: " << r.err;
    }
}

TEST(FlashCommand, ShinesAModelAndOverlaysASpriteUntilTheFlashEnds) {
    GameHarness game;
    ASSERT_TRUE(game.LoadScene("Sandbox"));
    auto* model = engine::GameObject::Create("Model");
    model->AddComponent<engine::MeshRenderer>();
    auto* sprite = engine::GameObject::Create("Badge");
    sprite->AddComponent<engine::SpriteRenderer>();

    CommandResult r = game.Run("flash Model toon");
    ASSERT_TRUE(r.ok) << r.err;
    // The test added just the renderer, so a flasher found here was attached by the command.
    game::ToonMaterialFlasher* toon = model->GetComponent<game::ToonMaterialFlasher>();
    ASSERT_NE(toon, nullptr);
    EXPECT_TRUE(toon->isFlashing);
    EXPECT_FALSE(game.Run("flash Model sprite").ok) << "no sprite on the model";

    r = game.Run("flash Badge sprite");
    ASSERT_TRUE(r.ok) << r.err;
    game::ColorOverlayFlasher* overlay = sprite->GetComponent<game::ColorOverlayFlasher>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->isFlashing);

    // `show effects` follows both flashes, from full strength down to gone.
    auto effects = [&game] {
        // The command prints some text before the JSON, so parsing starts at the first brace.
        CommandResult shown = game.Run("show effects");
        EXPECT_TRUE(shown.ok) << shown.err;
        return engine::Json::parse(shown.out.substr(shown.out.find('{')));
    };
    game.StepFrames(1);
    engine::Json now = effects();
    ASSERT_EQ(now["toon"].size(), 1u) << now.dump();
    EXPECT_EQ(now["toon"][0]["path"], "Model");
    EXPECT_EQ(now["toon"][0]["flashing"], true);
    // One frame of a 0.8 second flash costs (1/60) / 0.8, about 0.02, which fits the tolerance of
    // 0.03. The overlay below lasts 0.5 seconds and loses about 0.033 in that frame, hence its
    // wider 0.05.
    EXPECT_NEAR(now["toon"][0]["shine"].get<double>(), 1.0, 0.03) << now.dump();
    ASSERT_EQ(now["overlays"].size(), 1u) << now.dump();
    EXPECT_EQ(now["overlays"][0]["path"], "Badge");
    ASSERT_EQ(now["overlays"][0]["amounts"].size(), 1u);
    EXPECT_NEAR(now["overlays"][0]["amounts"][0].get<double>(), 1.0, 0.05) << now.dump();
    game.StepSeconds(0.25);
    now = effects();
    // The frame stepped earlier counts too, so about 0.267 seconds have passed: the shine is near
    // 1 - 0.267 / 0.8 = 0.67, and the overlay near 1 - 0.267 / 0.5 = 0.47.
    EXPECT_NEAR(now["toon"][0]["shine"].get<double>(), 1.0 - (0.25 + 1.0 / 60) / 0.8, 0.03) << now.dump();
    EXPECT_NEAR(now["overlays"][0]["amounts"][0].get<double>(), 1.0 - (0.25 + 1.0 / 60) / 0.5, 0.03) << now.dump();

    // About 1.77 seconds have now passed, beyond both the 0.8 and the 0.5 second flash. The
    // pointers toon and overlay must not be read after this step, so the components are looked up
    // afresh.
    game.StepSeconds(1.5);
    EXPECT_EQ(effects()["toon"].size(), 0u);
    EXPECT_EQ(model->GetComponent<game::ToonMaterialFlasher>(), nullptr) << "a finished flash removes itself";
    EXPECT_EQ(sprite->GetComponent<game::ColorOverlayFlasher>(), nullptr);
}

} // namespace
