#pragma once
// Scenes from content/scenes/NAME.json:
//
//   {"objects": [ <object>, <object>, ... ]}
//
// (objects as in DocumentBuilder.h). Install() makes SceneManager::LoadScene("NAME")
// build the scene from its document; a broken document fails the load with a
// message naming the file, the object path and the field, and the current
// scenes stay as they were.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Json.h"
#include "engine/scene/Scene.h"

namespace engine {

class SceneDocuments {
public:
    /// Sets the scene manager's builder to Build.
    static void Install();
    /// Fills `scene` from scenes/<name>.json. False with *error on any fault.
    static bool Build(Scene& scene, std::string_view name, std::string* error);
    /// The same from a document already read; `source` names it in messages.
    static bool BuildDocument(Scene& scene, const Json& doc, const std::string& source, std::string* error);
    static bool Exists(std::string_view name);
    /// Every scene name of content/scenes, sorted.
    static std::vector<std::string> Names();
    /// Builds every template and every scene (into dormant scenes, so nothing wakes)
    /// and returns the faults; empty when all the documents are sound.
    static std::vector<std::string> CheckAll();
};

} // namespace engine
