#include "content/CarTuning.h"

#include <memory>

#include "content/CarTemplates.h"
#include "platform/engine.h"
#include "platform/material.h"
#include "platform/mesh.h"
#include "platform/mesh_builder.h"
#include "platform/mesh_renderer.h"
#include "platform/shader.h"
#include "vehicle/physics/FloatingElasticAxis.h"
#include "vehicle/physics/PitchStabilizer.h"

namespace {
constexpr float kStrutLength = 0.3f;   // metres, at scale 1
constexpr float kStrutTop = 0.35f;     // above the wheel centre

// A thin rod from a point on the body above the front-left wheel, aimed at the wheel and stretched to reach
// it. The tip marks the rod's unstretched end on the body, so its length reads the same whatever the stretch.
void AddVisibleStrut(GameObject& root)
{
    Transform* wheel = nullptr;
    for (int i = 0; i < root.transform().childCount(); ++i) {
        Transform* child = root.transform().GetChild(i);
        if (child->gameObject().name() == "Visual FL") wheel = child;
    }
    if (!wheel) return;
    Engine& engine = root.engine();
    GameObject& strut = engine.CreateGameObject("Strut FL", root.transform());
    strut.transform().SetLocalPosition(wheel->localPosition() + Vector3{0.0f, kStrutTop, 0.0f});
    GameObject& tip = engine.CreateGameObject("Strut FL Tip", root.transform());
    tip.transform().SetLocalPosition(strut.transform().localPosition() + Vector3{0.0f, -kStrutLength, 0.0f});
    MeshBuilder rod;
    rod.AddBeveledBox({0.0f, 0.0f, kStrutLength * 0.5f}, {0.04f, 0.04f, kStrutLength}, 0.005f);
    strut.AddComponent<MeshFilter>().SetSharedMesh(rod.Build("StrutRod"));
    auto steel = std::make_shared<Material>(ShaderLibrary().Find("Standard"));
    steel->SetName("StrutSteel");
    steel->SetColor(Color(0.55f, 0.56f, 0.6f, 1.0f));
    strut.AddComponent<MeshRenderer>().SetSharedMaterials({steel});
    // The rod points down at the wheel, so its up is taken along the car rather than the car's up.
    GameObject& up = engine.CreateGameObject("Strut FL Up", root.transform());
    up.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto& axis = strut.AddComponent<FloatingElasticAxis>();
    axis.upRef = up;
    axis.target = wheel->gameObject();
    axis.tip = tip;
}

}   // namespace

namespace CarTuning {
void Add(GameObject& root, const CarTemplateData& car)
{
    root.AddComponent<Tarmic::PitchStabilizer>();
    if (car.carID == kVisibleStrutCar) AddVisibleStrut(root);
}
}   // namespace CarTuning
