#include "content/cars/CarTuning.h"

#include <memory>
#include <string>

#include "content/cars/CarTemplates.h"
#include "platform/engine.h"
#include "platform/material.h"
#include "platform/mesh.h"
#include "platform/mesh_builder.h"
#include "platform/mesh_renderer.h"
#include "platform/shader.h"
#include "vehicle/physics/FloatingAxis.h"
#include "vehicle/physics/FloatingElasticAxis.h"
#include "vehicle/physics/PitchStabilizer.h"
#include "vehicle/physics/VehicleController.h"
#include "vehicle/physics/ZAV_QuillonsAdjustments.h"
#include "vehicle/physics/ZAV_QuillonsAdjustmentsv2.h"
#include "vehicle/physics/ZAV_QuillonsAdjustmentsv2Suspensions.h"
#include "vehicle/physics/ZAV_QuillonsAdjustmentsv3.h"

namespace {
constexpr float kStrutLength = 0.3f;   // metres, at scale 1
constexpr float kStrutTop = 0.35f;     // above the wheel centre
constexpr float kHousingLength = 0.12f;

std::shared_ptr<Mesh> BoxAlongZ(const std::string& name, float length, float thickness)
{
    MeshBuilder box;
    box.AddBeveledBox({0.0f, 0.0f, length * 0.5f}, {thickness, thickness, length}, 0.005f);
    return box.Build(name);
}

// A thin rod from a point on the body above the front-left wheel, aimed at the wheel and stretched to reach
// it, in a rigid housing that swings with it. The tip marks the rod's unstretched end on the body, so its length reads the same whatever the stretch.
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
    strut.AddComponent<MeshFilter>().SetSharedMesh(BoxAlongZ("StrutRod", kStrutLength, 0.04f));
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
    // The damper housing at the top keeps its length and only swings with the wheel.
    GameObject& housing = engine.CreateGameObject("Strut FL Housing", root.transform());
    housing.transform().SetLocalPosition(strut.transform().localPosition());
    housing.AddComponent<MeshFilter>().SetSharedMesh(BoxAlongZ("StrutHousing", kHousingLength, 0.07f));
    housing.AddComponent<MeshRenderer>().SetSharedMaterials({steel});
    auto& swing = housing.AddComponent<FloatingAxis>();
    swing.upRef = up;
    swing.target = wheel->gameObject();
}

template <class T>
T& AddTuning(GameObject& root)
{
    T& tuning = root.AddComponent<T>();
    tuning.vehicleController = root.GetComponent<Tarmic::VehicleController>();
    return tuning;
}
}   // namespace

namespace CarTuning {
void Add(GameObject& root, const CarTemplateData& car)
{
    root.AddComponent<Tarmic::PitchStabilizer>();
    if (car.carID == kDriftCar) {
        AddTuning<Tarmic::ZAV_QuillonsAdjustments>(root);
    } else if (car.carID == kTwoStateCar) {
        AddTuning<Tarmic::ZAV_QuillonsAdjustmentsv2>(root);
    } else if (car.carID == kPedalGripCar) {
        AddTuning<Tarmic::ZAV_QuillonsAdjustmentsv2Suspensions>(root);
        AddVisibleStrut(root);
    } else {
        AddTuning<Tarmic::ZAV_QuillonsAdjustmentsv3>(root);
    }
}
}   // namespace CarTuning
