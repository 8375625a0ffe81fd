#include "content/GarageMenu.h"

#include "content/TestCar.h"
#include "frontend/GarageDummiesReferences.h"
#include "frontend/MainMenuLogic.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/ui_toolkit.h"
#include "vehicle/CarStatus.h"

namespace {
constexpr int kGarageFloorLayer = 10;
const Vector2 kReferenceResolution{1920.0f, 1080.0f};

void BuildGarageFloor(Engine& engine)
{
    GameObject& floor = engine.CreateGameObject("GarageFloor");
    floor.SetLayer(kGarageFloorLayer);
    BoxCollider& box = floor.AddComponent<BoxCollider>();
    box.SetCenter({0.0f, -0.5f, 0.0f});   // the top face is the floor at height 0
    box.SetSize({30.0f, 1.0f, 30.0f});
}

void BuildDisplaySpot(Engine& engine)
{
    GameObject& pool = engine.CreateGameObject("GarageDummiesReferences");
    auto& dummies = pool.AddComponent<GarageDummiesReferences>();
    dummies.displayCarTemplate = kGarageDisplayCarTemplate;
    dummies.carPosition = engine.CreateGameObject("GarageCarPosition", pool.transform());
    dummies.ground = engine.FindObjectOfType<BoxCollider>();
}

void BuildCamera(Engine& engine)
{
    GameObject& object = engine.CreateGameObject("Main Camera");
    object.SetTag("MainCamera");
    object.transform().SetPosition({4.5f, 1.6f, -6.0f});
    object.AddComponent<Camera>();
}

// The scene's interface: pages are placed under this canvas.
void BuildCanvas(Engine& engine)
{
    GameObject& root = engine.CreateGameObject("Canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    auto& scaler = root.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = kReferenceResolution;
    root.AddComponent<GraphicRaycaster>();
}
}  // namespace

void BuildGarageMenu(Engine& engine)
{
    BuildGarageFloor(engine);
    BuildDisplaySpot(engine);
    BuildCamera(engine);
    BuildCanvas(engine);
    engine.CreateGameObject("MainMenuLogic").AddComponent<MainMenuLogic>();
}

void RegisterGarageDisplayCar(Engine& engine)
{
    engine.RegisterTemplate(kGarageDisplayCarTemplate, [](GameObject& root) {
        TestCar::Build(root);
        root.AddComponent<CarStatus>();
    });
}
