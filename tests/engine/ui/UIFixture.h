#pragma once
// A clean engine with a 1080 x 1920 screen, and small builders for UI trees.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "tests/engine/EngineFixture.h"

namespace enginetest {

class UITest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetResolution(1080, 1920);
    }

    /// An element under `parent` anchored and pivoted at its bottom-left corner, at
    /// (x, y) from the parent's bottom-left, of size w x h.
    static engine::RectTransform* Box(engine::Transform* parent, const std::string& name, float x, float y, float w,
                                      float h) {
        engine::GameObject* go = engine::UI::CreateElement(name, parent);
        auto* rt = engine::RectTransform::Of(go);
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({w, h});
        rt->SetAnchoredPosition({x, y});
        return rt;
    }

    /// Box with an Image (a hit target).
    static engine::RectTransform* ImageBox(engine::Transform* parent, const std::string& name, float x, float y,
                                           float w, float h) {
        engine::RectTransform* rt = Box(parent, name, x, y, w, h);
        rt->gameObject()->AddComponent<engine::Image>();
        return rt;
    }
};

/// UITest with an overlay canvas (with a raycaster) to build under.
class UICanvasTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = engine::UI::CreateCanvas("Canvas");
    }
    engine::Canvas* canvas = nullptr;
};

inline void ExpectNear2(engine::Vector2 actual, engine::Vector2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

} // namespace enginetest
