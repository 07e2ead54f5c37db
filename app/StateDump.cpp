/*
 * Builds the JSON behind the state dump from the clock, the scene manager and a table of named
 * callbacks. Code elsewhere fills the table through RegisterStateSection; StateJson writes the
 * scenes and then runs every callback, while StateSection runs only the one asked for. The object
 * lookup walks the same scene list as the dump, so it reaches the persistent scene too.
 */
#include "app/StateDump.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "engine/loop/Time.h"
#include "engine/math/Vector3.h"
#include "engine/object/Transform.h"
#include "engine/scene/DocumentWriter.h"
#include "engine/scene/SceneManager.h"

namespace app {
using engine::Json;
namespace {

// A function-local static is built on first use, so globals in other files can register during
// start-up whatever the order they are initialised in. std::less<> lets StateSection search by
// string_view without making a string.
std::map<std::string, std::function<engine::Json()>, std::less<>>& Sections() {
    static std::map<std::string, std::function<engine::Json()>, std::less<>> sections;
    return sections;
}

Json SceneJson(const engine::Scene& scene) {
    Json out = engine::WriteScene(scene, {.state = true});
    out["name"] = scene.name();
    return out;
}

// The loaded scenes in load order, then the persistent one when it holds anything.
std::vector<engine::Scene> Scenes() {
    std::vector<engine::Scene> scenes;
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) scenes.push_back(engine::SceneManager::GetSceneAt(i));
    engine::Scene persistent = engine::SceneManager::persistentScene();
    if (persistent.rootCount() > 0) scenes.push_back(persistent);
    return scenes;
}

} // namespace

void RegisterStateSection(std::string name, std::function<engine::Json()> section) {
    Sections().insert_or_assign(std::move(name), std::move(section));
}

engine::Json StateJson() {
    Json out = Json::object();
    out["frame"] = engine::Time::frameCount();
    out["time"] = engine::Time::timeAsDouble();
    out["activeScene"] = engine::SceneManager::sceneCount() > 0 ? engine::SceneManager::GetActiveScene().name() : "";
    Json scenes = Json::array();
    for (const engine::Scene& scene : Scenes()) scenes.push_back(SceneJson(scene));
    out["scenes"] = std::move(scenes);
    // Sections share the top level with the keys above and are written last, so one named "time"
    // or "scenes" would take that key's place.
    for (const auto& [name, section] : Sections()) out[name] = section();
    return out;
}

std::vector<std::string> StateSectionNames() {
    std::vector<std::string> names;
    for (const auto& [name, section] : Sections()) names.push_back(name);
    return names;
}

std::optional<engine::Json> StateSection(std::string_view name) {
    auto it = Sections().find(name);
    if (it == Sections().end()) return std::nullopt;
    return it->second();
}

engine::Json PointJson(const engine::Vector3& p) {
    auto mm = [](float v) {
        // For example 1.23456 becomes 1234.56, then 1235, then 1.235.
        double r = std::nearbyint(static_cast<double>(v) * 1000.0) / 1000.0;
        return r == 0.0 ? 0.0 : r;  // no "-0.0"
    };
    return Json::array({mm(p.x), mm(p.y), mm(p.z)});
}

void PrintClock(std::ostream& out) {
    char line[96];
    std::snprintf(line, sizeof line, "frame %d time %.3f\n", engine::Time::frameCount(), engine::Time::timeAsDouble());
    out << line;
}

engine::GameObject* FindObjectByPath(std::string_view path) {
    size_t slash = path.find('/');
    // "Camp/Tent/Door" gives "Camp" here and leaves "Tent/Door" for Find; without a slash, substr
    // takes the whole path.
    std::string_view first = path.substr(0, slash);
    for (const engine::Scene& scene : Scenes()) {
        for (engine::GameObject* root : scene.GetRootGameObjects()) {
            if (root->name() != first) continue;
            if (slash == std::string_view::npos) return root;
            // Roots may share a name, so a miss under one goes on to the next.
            if (engine::Transform* t = root->transform()->Find(path.substr(slash + 1))) {
                if (t->gameObject()->IsAlive()) return t->gameObject();
            }
        }
    }
    return nullptr;
}

} // namespace app
