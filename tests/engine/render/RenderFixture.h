#pragma once
// A fresh runtime with the renderer on the null back end (culling and detail levels run, nothing is drawn),
// default quality and look, and helpers that put boxes and cameras into the scene.

#include "engine/platform/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "tests/support/Fixtures.h"

#include <string>

namespace Testing {

class RenderTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Engine::Graphics::RegisterTypes();
        Engine::QualitySettings::Reset();
        Engine::RenderSettings::Reset();
        Engine::Graphics::SetOutputSize(1280, 720);
        ASSERT_TRUE(Engine::Graphics::Initialize(Engine::GraphicsBackend::Null));
    }
    void TearDown() override {
        Engine::Graphics::Shutdown();
        RuntimeTest::TearDown();
    }

    // Swaps the null back end for real drawing into an off-screen window of this size; false, with the
    // reason, on a machine without a drawing context (the test then skips). StopDrawing undoes it.
    static bool StartDrawing(int width, int height, std::string& why) {
        Engine::Graphics::Shutdown();
        Engine::WindowSettings settings;
        settings.width = width;
        settings.height = height;
        settings.offscreen = true;
        std::string error;
        Engine::LogCapture quiet;
        if (!Engine::Window::Open(settings, &error)) {
            why = "no drawing context: " + error;
            return false;
        }
        if (!Engine::Graphics::Initialize(Engine::GraphicsBackend::OpenGL, &error)) {
            Engine::Window::Close();
            why = "no drawing back end: " + error;
            return false;
        }
        return true;
    }
    static void StopDrawing() {
        Engine::Graphics::Shutdown();
        Engine::Window::Close();
    }

    static Engine::Camera& AddCamera(Engine::Vector3 position, Engine::Quaternion rotation = {}) {
        Engine::GameObject& o = Engine::GameObject::Create("Camera");
        o.GetTransform().SetPositionAndRotation(position, rotation);
        return o.AddComponent<Engine::Camera>();
    }

    static Engine::MeshRenderer& AddBox(const std::string& name, Engine::Vector3 position,
                                        Engine::Vector3 size = Engine::Vector3::One(),
                                        Engine::Transform* parent = nullptr) {
        Engine::GameObject& o = Engine::GameObject::Create(name);
        if (parent)
            o.GetTransform().SetParent(parent, false);
        o.GetTransform().SetLocalPosition(position);
        o.AddComponent<Engine::MeshFilter>().SetSharedMesh(Engine::Meshes::Box(size));
        return o.AddComponent<Engine::MeshRenderer>();
    }
};

}  // namespace Testing
