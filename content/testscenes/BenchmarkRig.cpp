/*
 * Registers a cube template, a plane template and a rig template whose builder instantiates one of
 * each and hands them, with a camera, to a SilentBenchManager. The builder looks the two mesh
 * templates up by name, so they must be registered by the time a rig is built. The camera and both
 * pass objects end the build inactive, so the rig stays dormant until something activates them.
 */
#include "content/testscenes/BenchmarkRig.h"

#include "platform/engine.h"
#include "platform/rendering.h"
#include "world/quality/SilentBenchManager.h"

namespace {
constexpr const char* kCubeTemplate = "BenchmarkCube";
constexpr const char* kPlaneTemplate = "BenchmarkPlane";
constexpr int kCubeCount = 200;
constexpr int kPlaneCount = 40;

void AddMesh(GameObject& object, PrimitiveType shape)
{
    // Created on the first call and shared by cubes and planes alike, so a change to this material
    // shows on both passes.
    static const std::shared_ptr<Material> material = std::make_shared<Material>(ShaderLibrary().Find("Standard"));
    object.AddComponent<MeshFilter>().SetSharedMesh(Mesh::CreatePrimitive(shape));
    object.AddComponent<MeshRenderer>().SetSharedMaterial(material);
}

GameObject& AddPassObject(GameObject& rig, const char* templateName, const Vector3& localPosition)
{
    GameObject& object = *rig.engine().Instantiate(templateName, {.parent = &rig.transform()});
    object.transform().SetLocalPosition(localPosition);
    object.SetActive(false);
    return object;
}
}  // namespace

void RegisterBenchmarkRig(Engine& engine)
{
    engine.RegisterTemplate(kCubeTemplate, [](GameObject& cube) { AddMesh(cube, PrimitiveType::Cube); });
    engine.RegisterTemplate(kPlaneTemplate, [](GameObject& plane) {
        AddMesh(plane, PrimitiveType::Plane);
        plane.transform().SetLocalRotation(Quaternion::Euler(-90.0f, 0.0f, 0.0f));   // facing the camera
    });
    engine.RegisterTemplate(kBenchmarkRigTemplate, [](GameObject& rig) {
        auto& bench = rig.AddComponent<SilentBenchManager>();
        GameObject& camera = rig.engine().CreateGameObject("BenchmarkCamera", rig.transform());
        camera.transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
        camera.AddComponent<Camera>();
        camera.SetActive(false);
        bench.cam = camera;
        bench.cpuObject = AddPassObject(rig, kCubeTemplate, Vector3::zero());
        bench.gpuObject = AddPassObject(rig, kPlaneTemplate, {0.0f, 0.0f, 2.0f});
        // The rig holds one cube and one plane; just the wanted quantities, 200 and 40, are handed
        // over here.
        bench.cpuObjectQuantity = kCubeCount;
        bench.gpuObjectQuantity = kPlaneCount;
    });
}
