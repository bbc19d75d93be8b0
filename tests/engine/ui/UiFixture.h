#pragma once
// A fresh runtime with the UI types registered, an output of 1920 x 1080 without a renderer, and helpers that
// build canvases and rectangles.

#include "engine/render/Graphics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/Fixtures.h"

#include <string>

namespace Testing {

// Builders of UI trees, for any fixture.
struct UiBuilders {
    static Engine::Canvas& AddCanvas(const std::string& name = "Canvas") {
        return Engine::GameObject::Create(name).AddComponent<Engine::Canvas>();
    }

    // A rectangle below `parent`: anchors, pivot, anchored position and size delta.
    static Engine::RectTransform& AddRect(const std::string& name, Engine::Component& parent,
                                          Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
                                          Engine::Vector2 pivot = {0.5f, 0.5f}, Engine::Vector2 position = {},
                                          Engine::Vector2 sizeDelta = {100, 100}) {
        Engine::GameObject& o = Engine::GameObject::Create(name);
        o.GetTransform().SetParent(&parent.GetTransform(), false);
        auto& rt = o.AddComponent<Engine::RectTransform>();
        rt.SetAnchorMin(anchorMin);
        rt.SetAnchorMax(anchorMax);
        rt.SetPivot(pivot);
        rt.SetAnchoredPosition(position);
        rt.SetSizeDelta(sizeDelta);
        return rt;
    }
    // A centred box of a fixed size at a position from its parent's centre.
    static Engine::RectTransform& AddBox(const std::string& name, Engine::Component& parent,
                                         Engine::Vector2 position, Engine::Vector2 size) {
        return AddRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    }
    // The shipped interface font from the build's content, as the default of every label; none when the
    // build has not copied it.
    static std::shared_ptr<Engine::Font> UseShippedFont() {
        static std::shared_ptr<Engine::Font> font = [] {
            const std::filesystem::path folder = std::filesystem::path(VELMORA_BUILD_CONTENT) / "Fonts";
            std::string error;
            for (const char* file : {"Inter-Regular.otf", "Inter-Regular.ttf"})
                if (std::filesystem::exists(folder / file))
                    return Engine::Font::Load(folder / file, error);
            return std::shared_ptr<Engine::Font>();
        }();
        Engine::Font::SetDefault(font);
        return font;
    }

    template <class T>
    static T& Add(Engine::Component& c) {
        return c.GetGameObject().AddComponent<T>();
    }
};

class UiTest : public RuntimeTest, public UiBuilders {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Engine::RegisterUiTypes();
        Engine::Graphics::SetOutputSize(1920, 1080);
    }
    void TearDown() override {
        RuntimeTest::TearDown();
        Engine::Graphics::SetOutputSize(1280, 720);
    }
};

}  // namespace Testing
