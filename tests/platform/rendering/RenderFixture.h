// A headless engine with the render world on the null backend, and helpers to build scenes for it.
#pragma once

#include <memory>
#include <string>

#include "EngineHarness.h"
#include "platform/rendering.h"

// The harness is a member, so its engine exists before the constructor body installs the render
// world into it. The two raw pointers own nothing and must not be used after the fixture is gone.
struct RenderFixture {
    EngineHarness harness;
    NullRenderBackend* backend = nullptr;
    RenderWorld* world = nullptr;

    RenderFixture()
    {
        auto made = MakeNullRenderBackend();
        // The raw pointer has to be taken before the move below, which hands ownership to the
        // render world and leaves `made` null.
        backend = made.get();
        world = &RenderWorld::Install(harness.engine(), std::move(made));
    }

    Engine& engine() { return harness.engine(); }

    Camera& AddCamera(const std::string& name, const Vector3& position = {0.0f, 0.0f, -10.0f})
    {
        GameObject& object = engine().CreateGameObject(name);
        object.transform().SetPosition(position);
        return object.AddComponent<Camera>();
    }

    std::shared_ptr<Material> NewMaterial(const std::string& name, Color color = Color::white())
    {
        auto material = std::make_shared<Material>(world->shaders().Find("Standard"));
        material->SetName(name);
        material->SetColor(color);
        return material;
    }

    MeshRenderer& AddCube(const std::string& name, const Vector3& position, std::shared_ptr<Material> material)
    {
        GameObject& object = engine().CreateGameObject(name);
        object.transform().SetPosition(position);
        object.AddComponent<MeshFilter>().SetSharedMesh(Mesh::CreatePrimitive(PrimitiveType::Cube));
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetSharedMaterial(std::move(material));
        return renderer;
    }

    // Returns the first view with that name in the last frame, or null when that camera drew none.
    // The pointer leads into the backend's record, so ask again after stepping another frame.
    const RecordedView* ViewOf(const std::string& cameraName) const
    {
        for (const RecordedView& view : backend->lastFrame().views) {
            if (view.cameraName == cameraName) return &view;
        }
        return nullptr;
    }
};

inline bool SameColor32(Color32 a, Color32 b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
