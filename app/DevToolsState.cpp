// The developer scenes in the state dump: `show devtools` (the flying camera
// and the rig's camera with their fields of view; the stepped dinosaur's
// state, age, scale and eye shape weights; the grounds named).
#include <cmath>
#include <string>

#include "app/StateDump.h"
#include "engine/anim/Animator.h"
#include "engine/object/Find.h"
#include "engine/render/Camera.h"
#include "fx/devtools/CamController.h"
#include "fx/devtools/CamHolder.h"
#include "fx/devtools/DinoControll.h"
#include "fx/devtools/GroundController.h"
#include "fx/effects/ScrollSpriteMaterial.h"

namespace app {
namespace {

using engine::Json;

// Rounds to three decimals, which also hides float noise: 0.1f widens to about 0.100000001 and
// comes back as 0.1. A tiny negative such as -0.0001 rounds to negative zero, which the second
// line turns into plain 0 so that dumps don't differ by a sign.
double Rounded(float v) {
    const double r = std::nearbyint(static_cast<double>(v) * 1000.0) / 1000.0;
    return r == 0.0 ? 0.0 : r;
}

Json CameraJson(const engine::Transform& t, const engine::Camera* camera) {
    Json out = {{"object", t.gameObject()->name()},
                {"position", PointJson(t.position())},
                {"rotation", PointJson(t.eulerAngles())}};
    // A missing camera gives a null field of view rather than no key, so readers of the dump can
    // rely on the key being there.
    out["fieldOfView"] = camera != nullptr ? Json(Rounded(camera->fieldOfView())) : Json();
    return out;
}

Json EyeJson(const engine::Ref<engine::SkinnedMeshRenderer>& eye) {
    // A missing eye gives null, while an eye without blend shapes gives an empty object. The mesh
    // is read only inside the loop, so it isn't touched when there are no shapes.
    if (!eye) return Json();
    Json weights = Json::object();
    for (int i = 0; i < eye->blendShapeCount(); ++i)
        weights[eye->sharedMesh()->GetBlendShapeName(i)] = Rounded(eye->GetBlendShapeWeight(i));
    return weights;
}

Json DinoJson(const game::DinoControll& dino) {
    // The hash of the parameter name is computed on the first call and kept for later dumps.
    static const int stateId = engine::Animator::StringToHash("State");
    Json out = {{"object", dino.gameObject()->name()},
                {"dinoState", dino.dinoState},
                {"age", Rounded(dino.DinoAge)},
                {"eyeShape", dino.eyeShape},
                {"eyeShapes", dino._blendShapesCount}};
    // From here on, parts that may be unassigned are written as null, so a half-wired dinosaur
    // still gets a full entry.
    out["animatorState"] = dino.anim ? Json(dino.anim->GetInteger(stateId)) : Json();
    // Only the x scale is reported, so a difference between the axes would not show here.
    out["scale"] = dino.dinoTransform ? Json(Rounded(dino.dinoTransform->localScale().x)) : Json();
    // The count is checked before shape 0 is read, so a body without blend shapes gives null
    // instead of a weight of 0.
    out["youngBody"] =
        dino.dinoRenderer && dino.dinoRenderer->blendShapeCount() > 0 ? Json(Rounded(dino.dinoRenderer->GetBlendShapeWeight(0)))
                                                                      : Json();
    out["eyeLeft"] = EyeJson(dino.eyeLeft);
    out["eyeRight"] = EyeJson(dino.eyeRight);
    Json targets = Json::array();
    // The targets are written by position, unlike the eye weights above, which are keyed by shape
    // name.
    for (float t : dino._eyeBlendShapesTargets) targets.push_back(Rounded(t));
    out["eyeTargets"] = std::move(targets);
    return out;
}

Json Named(const engine::Ref<engine::GameObject>& object) { return object ? Json(object->name()) : Json(); }

Json DevToolsSection() {
    Json out = Json::object();
    Json cameras = Json::array();
    for (game::CamController* c : engine::FindObjectsOfType<game::CamController>()) {
        // The camera is looked up on the controller's own object. If there is none, the entry
        // keeps its position and rotation and only the field of view is null.
        Json cam = CameraJson(*c->transform(), c->GetComponent<engine::Camera>());
        cam["kind"] = "CamController";
        cam["moved"] = PointJson(c->currentPosition);
        cameras.push_back(std::move(cam));
    }
    for (game::CamHolder* rig : engine::FindObjectsOfType<game::CamHolder>()) {
        // A rig without a camera starts from an empty object: its entry has kind, rig and target
        // but no object, position, rotation or fieldOfView. References are tested before use here
        // because a rig may be only partly set up.
        Json cam = rig->cam ? CameraJson(*rig->cam->transform(), rig->cam.Get()) : Json::object();
        cam["kind"] = "CamHolder";
        cam["rig"] = PointJson(rig->transform()->position());
        cam["target"] = rig->cam_target ? Json(rig->cam_target->gameObject()->name()) : Json();
        cameras.push_back(std::move(cam));
    }
    out["cameras"] = std::move(cameras);
    Json dinos = Json::array();
    for (game::DinoControll* d : engine::FindObjectsOfType<game::DinoControll>()) dinos.push_back(DinoJson(*d));
    out["dinos"] = std::move(dinos);
    Json grounds = Json::array();
    for (game::GroundController* g : engine::FindObjectsOfType<game::GroundController>())
        grounds.push_back({{"GlobalLand", Named(g->GlobalLand)},
                           {"GlobalWater", Named(g->GlobalWater)},
                           {"TempIslands", Named(g->TempIslands)}});
    out["grounds"] = std::move(grounds);
    Json scrolls = Json::array();
    for (game::ScrollSpriteMaterial* s : engine::FindObjectsOfType<game::ScrollSpriteMaterial>())
        scrolls.push_back({{"object", s->gameObject()->name()},
                           {"scrolling", s->scroll},
                           {"scroll", Json::array({Rounded(s->scrollVector.x), Rounded(s->scrollVector.y)})}});
    out["spriteScrolls"] = std::move(scrolls);
    // Scrolling sprites don't count here, so a scene that has only those lists them and still
    // carries this note. The three arrays are stored above even when empty, which is why they can
    // be tested by key.
    if (out["cameras"].empty() && out["dinos"].empty() && out["grounds"].empty())
        out["scene"] = "no developer scripts here (scene Dev_Dino, scene Dev_Camera)";
    return out;
}

// Initialising this constant runs the lambda at program start, which registers the section with no
// call from elsewhere. Its value is never read, hence maybe_unused.
[[maybe_unused]] const bool kSections = [] {
    RegisterStateSection("devtools", DevToolsSection);
    return true;
}();

} // namespace
} // namespace app
