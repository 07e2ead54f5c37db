// The destructible ground at the console: `show terrain` (the trunks, their cuts,
// walls and masks, the restore points and permanent holes), `terrain map` (the
// blocks near a point as text), and `terrain cut|fill|hole|stroke`, which cut
// and fill through the scene's terrain controller or move the free brush.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "app/CommandTable.h"
#include "app/GameSession.h"
#include "app/StateDump.h"
#include "engine/loop/Engine.h"
#include "engine/object/Find.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/scene/Json.h"
#include "fx/terrain/ClipMeshSceneController.h"
#include "fx/terrain/DestructibleTerrainManager.h"
#include "fx/terrain/DestructibleTrunk.h"
#include "fx/terrain/UpdateCircleClipper.h"
#include "world/anchor/AnchorGameObject.h"
#include "world/player/PlayerController.h"

namespace app {
namespace {

// The controller's own brush's defaults: what a cut or fill uses when no diameter is given.
constexpr float kDefaultDiameter = 1.2f;
// Passed with cuts, fills and permanent holes alike; the commands offer no argument for it.
constexpr int kDefaultSegments = 10;
// The limit either side of zero for every X and Z typed at the console.
constexpr double kMaxCoordinate = 100000.0;

// Rounds to 1/scale, so to three places by default: 2.34567 becomes 2345.67, 2346 and then 2.346.
// A tiny negative such as -0.0004 rounds to negative zero, which the comparison turns into plain
// 0.
double Rounded(double v, double scale = 1000.0) {
    double r = std::nearbyint(v * scale) / scale;
    return r == 0.0 ? 0.0 : r;
}

/// The live, built trunks, in registration order.
std::vector<game::DestructibleTrunk*> Trunks() {
    std::vector<game::DestructibleTrunk*> out;
    for (const auto& subject : game::DestructibleTerrainManager::Instance().subjectList()) {
        // The cast gives null for a null owner or one of another type, so both drop out here.
        // Trunks not yet initialised are left out as well, which lets the callers read blocks and
        // bounds without asking again.
        auto* trunk = dynamic_cast<game::DestructibleTrunk*>(subject.owner.Get());
        if (trunk != nullptr && trunk->initialised()) out.push_back(trunk);
    }
    return out;
}

engine::Json TrunkJson(const game::DestructibleTrunk& trunk) {
    int cut = 0;
    double area = 0.0;
    for (const game::DestructibleBlock& b : trunk.blocks) {
        // Counts each block that is no longer whole, whether cut in part or cut away entirely; the
        // two are told apart only in the map.
        if (!b.IsWhole(trunk.blockSizeScaled)) ++cut;
        area += b.Area();
    }
    engine::Json out{{"name", trunk.gameObject()->name()},
                     {"origin", engine::Json::array({Rounded(trunk.worldPosition_f().x), Rounded(trunk.worldPosition_f().y)})},
                     {"blocks", trunk.blocks.size()},
                     {"blocksCut", cut},
                     {"groundArea", Rounded(area)},
                     {"wallVertices", trunk.edgeMesh ? trunk.edgeMesh->vertexCount() : 0}};
    // Both mask keys are missing, not zero, on a trunk without a face renderer.
    if (const game::DestructibleTrunkFaceRenderer* face = trunk.faceRenderer.Get()) {
        out["maskStrokes"] = face->strokeCount();
        out["maskGround"] = Rounded(face->maskRaster().GroundShare());
    }
    return out;
}

// Compares three views of the ground: what the manager has registered, what it counts as alive,
// and the built trunks listed one by one. Fewer trunks than "alive" means that some subjects are
// of another type or not yet built.
engine::Json TerrainSection() {
    const auto& manager = game::DestructibleTerrainManager::Instance();
    engine::Json trunks = engine::Json::array();
    double area = 0.0;
    for (game::DestructibleTrunk* trunk : Trunks()) {
        engine::Json t = TrunkJson(*trunk);
        // Adds the areas as TrunkJson already rounded them, so the total can differ in its last
        // places from a sum of the raw block areas.
        area += t["groundArea"].get<double>();
        trunks.push_back(std::move(t));
    }
    engine::Json out{{"registered", manager.size()},
                     {"alive", manager.AliveCount()},
                     {"groundArea", Rounded(area)},
                     {"trunks", trunks}};
    // Both arrays are made before the controller is looked up, so the keys exist and are empty
    // when no scene has one.
    engine::Json restore = engine::Json::array();
    engine::Json holes = engine::Json::array();
    if (game::ClipMeshSceneController* controller = game::ClipMeshSceneController::Instance()) {
        for (const auto& point : controller->RestoreClips)
            restore.push_back({{"position", PointJson(point.Position)}, {"timer", Rounded(point.Timer)}});
        for (const auto& hole : controller->PermanentClips)
            holes.push_back({{"position", PointJson(hole.Position)},
                             {"diameter", Rounded(hole.Diameter)},
                             {"segments", hole.SegmentCount}});
    }
    out["restorePoints"] = restore;
    out["permanentHoles"] = holes;
    return out;
}

[[maybe_unused]] const bool kSection = [] {
    RegisterStateSection("terrain", TerrainSection);
    return true;
}();

/// '#' whole ground, '+' cut in part, '.' cut away, ' ' no trunk there.
char BlockMark(const engine::Vector2& p) {
    for (game::DestructibleTrunk* trunk : Trunks()) {
        const game::ClipBounds b = trunk->Bounds();
        // The lower edges belong to the trunk and the upper ones do not, so a point on the border
        // of two adjoining trunks matches just one of them. The y of `p` and of the bounds holds
        // world z.
        if (p.x < b.lowerPoint.x || p.y < b.lowerPoint.y || p.x >= b.upperPoint.x || p.y >= b.upperPoint.y) continue;
        // Truncation works as rounding down because the test above leaves no negative offset. With
        // a lower x of 10 and blocks of 0.5, a point at 11.3 is 2.6 blocks in and falls in block
        // 2.
        const int x = static_cast<int>((p.x - b.lowerPoint.x) / trunk->blockSize);
        const int y = static_cast<int>((p.y - b.lowerPoint.y) / trunk->blockSize);
        const game::DestructibleBlock* block = trunk->BlockAt(x, y);
        // No block at this index: a later trunk may still cover the point, so the search goes on
        // instead of returning a blank.
        if (block == nullptr) continue;
        if (block->IsWhole(trunk->blockSizeScaled)) return '#';
        return block->IsEmpty() ? '.' : '+';
    }
    return ' ';
}

bool Map(CommandContext& ctx, CommandArgs args) {
    if (args.size() != 3) return ctx.Fail("terrain: usage: terrain map X Z R");
    auto x = NumberArg(ctx, "terrain map", "X", args[0], -kMaxCoordinate, kMaxCoordinate);
    auto z = NumberArg(ctx, "terrain map", "Z", args[1], -kMaxCoordinate, kMaxCoordinate);
    auto r = NumberArg(ctx, "terrain map", "R", args[2], 0.0, 64.0);
    if (!x || !z || !r) return false;
    const auto trunks = Trunks();
    // One step serves the whole map, taken from the first trunk; trunks with another block size
    // are still sampled at this spacing. With no trunks it is 1, and the map prints blank.
    const float step = trunks.empty() ? 1.0f : trunks.front()->blockSize;
    // The number of blocks from the centre to each side, rounded up. R 5 with blocks of 0.5 gives
    // 10, so 20 rows of 20 characters; R 0 still gives 1, a map of two by two.
    const int cells = std::max(1, static_cast<int>(std::ceil(*r / step)));
    ctx.out << "terrain around (" << *x << ", " << *z << "), a block a character, +z up: # ground, + cut in part, "
               ". cut away\n";
    // Counts down so that the row with the greatest z is printed first and +z points up on the
    // screen.
    for (int row = cells - 1; row >= -cells; --row) {
        std::string line;
        for (int col = -cells; col < cells; ++col) {
            // The added half samples the middle of each block-sized cell, away from its edges.
            // Around x 0 with a step of 1, column -1 samples -0.5 and column 0 samples 0.5, so the
            // point asked for lies where the four middle characters meet.
            const engine::Vector2 p(static_cast<float>(*x) + (static_cast<float>(col) + 0.5f) * step,
                                    static_cast<float>(*z) + (static_cast<float>(row) + 0.5f) * step);
            line += BlockMark(p);
        }
        ctx.out << '|' << line << "|\n";
    }
    return true;
}

// Has already reported the failure when it returns null, so callers just return false and add no
// message.
game::ClipMeshSceneController* Controller(CommandContext& ctx) {
    game::ClipMeshSceneController* controller = game::ClipMeshSceneController::Instance();
    if (controller == nullptr) ctx.Fail("terrain: no ClipMeshSceneController in the loaded scenes (scene Terrain_Sandbox)");
    return controller;
}

// The number of arguments alone decides what they mean: none is the player's place with the
// default diameter, one is D, two are X Z, three are X Z D. The caller has already removed the
// word "cut" or "fill".
bool CutOrFill(CommandContext& ctx, CommandArgs args, game::ClipType type) {
    const char* word = type == game::ClipType::Sub ? "cut" : "fill";
    if (args.size() > 3) return ctx.Fail(std::string("terrain: usage: terrain ") + word + " [X Z] [D]");
    game::ClipMeshSceneController* controller = Controller(ctx);
    if (controller == nullptr) return false;
    float diameter = kDefaultDiameter;
    // An odd count means that a diameter is given, and it is the last argument either way. "cut 3"
    // is 3 wide at the player; "cut 10 20" is 1.2 wide at (10, 20).
    if (args.size() == 1 || args.size() == 3) {
        auto d = NumberArg(ctx, "terrain", "D", args.back(), 0.0, 1000.0);
        if (!d) return false;
        diameter = static_cast<float>(*d);
    }
    engine::Vector3 at;
    // Stays null for a fill and for any cut at a typed place; only a cut at the player's own place
    // names a source.
    engine::GameObject* source = nullptr;
    if (args.size() >= 2) {
        auto x = NumberArg(ctx, "terrain", "X", args[0], -kMaxCoordinate, kMaxCoordinate);
        auto z = NumberArg(ctx, "terrain", "Z", args[1], -kMaxCoordinate, kMaxCoordinate);
        if (!x || !z) return false;
        // The console gives only the ground plane, so the height is set to 0; at the player's
        // place the player's own height is kept.
        at = {static_cast<float>(*x), 0.0f, static_cast<float>(*z)};
    } else {
        game::PlayerController* player = game::PlayerController::Instance();
        if (player == nullptr) return ctx.Fail(std::string("terrain: no player to ") + word + " at; give X Z");
        at = player->transform()->position();
        // The player's own cut: it fills back once the player has moved on.
        if (type == game::ClipType::Sub) source = player->gameObject();
    }
    controller->Clip(type, at, diameter, kDefaultSegments, source, false);
    ctx.out << "terrain: " << word << ' ' << diameter << " at (" << Rounded(at.x) << ", " << Rounded(at.z) << ")"
            << (source != nullptr ? " by the player" : "") << '\n';
    return true;
}

// All three numbers are required and checked before the controller is looked up, so a bad number
// is refused before a missing scene.
bool Hole(CommandContext& ctx, CommandArgs args) {
    if (args.size() != 3) return ctx.Fail("terrain: usage: terrain hole X Z D");
    auto x = NumberArg(ctx, "terrain hole", "X", args[0], -kMaxCoordinate, kMaxCoordinate);
    auto z = NumberArg(ctx, "terrain hole", "Z", args[1], -kMaxCoordinate, kMaxCoordinate);
    auto d = NumberArg(ctx, "terrain hole", "D", args[2], 0.0, 1000.0);
    if (!x || !z || !d) return false;
    game::ClipMeshSceneController* controller = Controller(ctx);
    if (controller == nullptr) return false;
    controller->AddPermanentClip({static_cast<float>(*x), 0.0f, static_cast<float>(*z)}, static_cast<float>(*d),
                                 kDefaultSegments);
    ctx.out << "terrain: permanent hole " << *d << " at (" << *x << ", " << *z << ")\n";
    return true;
}

/// The free brush: a moving brush that nothing anchors.
game::UpdateCircleClipper* FreeBrush() {
    // Returns the first brush found without an anchor component. Anchored ones are passed over, so
    // a stroke does not drag a brush that belongs to an anchored object.
    for (game::UpdateCircleClipper* brush : engine::FindObjectsOfType<game::UpdateCircleClipper>()) {
        if (brush->GetComponent<game::AnchorGameObject>() == nullptr) return brush;
    }
    return nullptr;
}

// Puts the free brush at the start, then moves it a little before each frame so that the game's
// own update sees a steady motion. The frames are played inside the command, so it returns only
// when the stroke has ended.
bool Stroke(CommandContext& ctx, CommandArgs args) {
    if (args.size() != 5) return ctx.Fail("terrain: usage: terrain stroke X1 Z1 X2 Z2 S");
    double v[4];
    for (int i = 0; i < 4; ++i) {
        // The arguments come as X1 Z1 X2 Z2, so even places are named X in messages and odd ones
        // Z, and `v` keeps that order.
        auto n = NumberArg(ctx, "terrain stroke", i % 2 == 0 ? "X" : "Z", args[static_cast<size_t>(i)],
                           -kMaxCoordinate, kMaxCoordinate);
        if (!n) return false;
        v[i] = *n;
    }
    auto seconds = NumberArg(ctx, "terrain stroke", "S", args[4], 0.0, 600.0);
    if (!seconds) return false;
    game::UpdateCircleClipper* brush = FreeBrush();
    if (brush == nullptr) return ctx.Fail("terrain: no free moving brush in the loaded scenes (scene Terrain_Sandbox)");
    // Frames run below and the brush may be destroyed in one of them. The loop tests this
    // reference each time round and goes through it, not through the raw pointer.
    engine::Ref<game::UpdateCircleClipper> held(brush);
    // The stroke keeps the brush's present height at both ends.
    const float y = brush->transform()->position().y;
    const engine::Vector3 from(static_cast<float>(v[0]), y, static_cast<float>(v[1]));
    const engine::Vector3 to(static_cast<float>(v[2]), y, static_cast<float>(v[3]));
    brush->MoveWithoutStroke(from);
    // At least one frame, so S 0 still makes the move and the division below never has a zero
    // divisor.
    const int frames = std::max(1, engine::Engine::FramesFor(*seconds));
    int ran = 0;
    // Starts from 1 so that the last step lands on the end point: 4 frames put the brush at 1/4,
    // 1/2, 3/4 and 1 of the way.
    for (int k = 1; k <= frames && held; ++k) {
        held->transform()->SetPosition(engine::Vector3::Lerp(from, to, static_cast<float>(k) / static_cast<float>(frames)));
        // A result of 0 means that no frame was played, so the stroke stops early. `ran` counts
        // just the frames that did run, and the printed line shows that number, not the planned
        // one.
        if (PlayFrames(1) == 0) break;
        ++ran;
    }
    ctx.out << "terrain: stroke from (" << v[0] << ", " << v[1] << ") to (" << v[2] << ", " << v[3] << ") over "
            << ran << " frames\n";
    PrintClock(ctx.out);
    return true;
}

const CommandRegistration kTerrain{
    "terrain", "terrain map X Z R | cut|fill [X Z] [D] | hole X Z D | stroke X1 Z1 X2 Z2 S",
    "the destructible ground: print the blocks near a point; cut or fill a circle (a cut defaults to the player's "
    "place, by the player); add a permanent hole; move the free brush from one point to another over S seconds",
    [](CommandContext& ctx, CommandArgs args) {
        // Must come first: the lines below read args[0] and cut it off.
        if (args.empty()) return ctx.Fail("terrain: say map, cut, fill, hole or stroke");
        const std::string& sub = args[0];
        // A view of the same arguments without the subcommand, so each handler counts and indexes
        // from its own first argument.
        CommandArgs rest = args.subspan(1);
        if (sub == "map") return Map(ctx, rest);
        if (sub == "cut") return CutOrFill(ctx, rest, game::ClipType::Sub);
        if (sub == "fill") return CutOrFill(ctx, rest, game::ClipType::Add);
        if (sub == "hole") return Hole(ctx, rest);
        if (sub == "stroke") return Stroke(ctx, rest);
        return ctx.Fail("terrain: unknown \"" + sub + "\" (map, cut, fill, hole, stroke)");
    }};

} // namespace
} // namespace app
