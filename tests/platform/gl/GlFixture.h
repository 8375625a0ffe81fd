// A hidden window with the OpenGL backend under a render world, and helpers to build and read scenes. Tests
// skip, naming the reason, when no display or no OpenGL 3.3 is there.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineHarness.h"
#include "platform/rendering.h"
#include "platform/window.h"

struct GlFixture {
    std::unique_ptr<Window> window;   // outlives the engine, whose backend draws on its context
    EngineHarness harness;
    RenderWorld* world = nullptr;
    std::string whyNot;
    std::shared_ptr<Mesh> cube;   // shared by every cube, as content shares its primitives

    // False (and whyNot says why) without a display or OpenGL 3.3.
    bool Open(int width = 160, int height = 120)
    {
        WindowSettings settings;
        settings.width = width;
        settings.height = height;
        settings.hidden = true;
        settings.vSync = false;
        window = MakeSdlWindow(settings, whyNot);
        if (!window) return false;
        auto backend = MakeGlRenderBackend(*window, whyNot);
        if (!backend) return false;
        world = &RenderWorld::Install(harness.engine(), std::move(backend));
        window->Attach(&harness.engine(), &world->screen());
        return true;
    }

    Engine& engine() { return harness.engine(); }

    Camera& AddCamera(const std::string& name, Color background, const Vector3& position = {0.0f, 0.0f, -3.0f})
    {
        GameObject& object = engine().CreateGameObject(name);
        object.transform().SetPosition(position);
        Camera& camera = object.AddComponent<Camera>();
        camera.SetClearFlags(CameraClearFlags::SolidColor);
        camera.SetBackgroundColor(background);
        return camera;
    }

    std::shared_ptr<Material> NewMaterial(const std::string& shader, Color color)
    {
        auto material = std::make_shared<Material>(world->shaders().Find(shader));
        material->SetName(shader + " material");
        material->SetColor(color);
        return material;
    }

    MeshRenderer& AddCube(const Vector3& position, std::shared_ptr<Material> material, float size = 1.0f)
    {
        GameObject& object = engine().CreateGameObject("Cube");
        object.transform().SetPosition(position);
        object.transform().SetLocalScale({size, size, size});
        if (!cube) cube = Mesh::CreatePrimitive(PrimitiveType::Cube);
        object.AddComponent<MeshFilter>().SetSharedMesh(cube);
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetSharedMaterial(std::move(material));
        return renderer;
    }

    // The finished frame as the screen capture sees it.
    std::shared_ptr<Texture2D> Capture()
    {
        std::shared_ptr<Texture2D> shot;
        world->CaptureScreen([&shot](std::shared_ptr<Texture2D> texture) { shot = std::move(texture); });
        harness.frames(1);
        return shot;
    }

    std::vector<Color32> ReadTarget(const std::shared_ptr<RenderTexture>& target)
    {
        Texture2D read(target->width(), target->height(), TextureFormat::RGBA32, false);
        world->SetActiveRenderTexture(target);
        const bool ok = world->ReadPixels(
            read, Rect(0, 0, static_cast<float>(target->width()), static_cast<float>(target->height())), 0, 0);
        world->SetActiveRenderTexture(nullptr);
        EXPECT_TRUE(ok);
        return read.GetPixels32();
    }
};

// Colours compared byte by byte with a tolerance for the rasteriser's rounding.
inline bool Near(Color32 actual, Color32 expected, int tolerance = 2)
{
    const auto close = [tolerance](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
    return close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b);
}

#define SKIP_WITHOUT_GL(fixture)                                                        \
    if (!(fixture).Open()) GTEST_SKIP() << "no OpenGL 3.3 display: " << (fixture).whyNot
