// Screen beacon costs. Target on one core: a frame of ten markers (frustum test, projection into the limits
// rectangle, clamp and distance label) under 20 us. Half the targets are in view, half behind the camera, and
// every marker rewrites its label each frame (the worst case: the shown distance changed).
#include <benchmark/benchmark.h>

#include <vector>

#include "GameHarness.h"
#include "HeadlessDevices.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/rect_transform.h"
#include "platform/ui_text.h"
#include "platform/ui_toolkit.h"
#include "ui/widgets/ScreenBeacon.h"

namespace {

// Creates a child of the given parent and returns its RectTransform, which a marker can store by
// address. A caller that needs another component on the same object goes through gameObject(), as
// the distance label does.
RectTransform& Part(Engine& engine, const std::string& name, Transform& parent)
{
    return engine.CreateGameObject(name, parent).AddComponent<RectTransform>();
}

}  // namespace

static void BM_TenScreenBeacons(benchmark::State& state)
{
    GameHarness harness;
    InstallHeadlessUi(harness.engine());
    Engine& engine = harness.engine();
    GameObject& cameraObject = engine.CreateGameObject("Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    GameObject& canvasObject = engine.CreateGameObject("Canvas");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>();
    GameObject& car = engine.CreateGameObject("Car");
    car.transform().SetPosition({0.0f, 0.0f, 5.0f});

    std::vector<ScreenBeacon*> markers;
    for (int i = 0; i < 10; ++i) {
        GameObject& object = engine.CreateGameObject("Marker", canvasObject.transform());
        object.AddComponent<RectTransform>();
        ScreenBeacon& marker = object.AddComponent<ScreenBeacon>();
        marker.limits = &Part(engine, "Limits", object.transform());
        // Limits is the only part given a size: 1800 by 1000, the rectangle the marker is clamped
        // into.
        marker.limits->SetSizeDelta({1800.0f, 1000.0f});
        marker.mainBeacon = &Part(engine, "Main", object.transform());
        marker.beaconIconFront = &Part(engine, "Front", object.transform());
        marker.beaconIconBehind = &Part(engine, "Behind", object.transform());
        marker.beaconArrow = &Part(engine, "Arrow", object.transform());
        marker.distanceLabel = &Part(engine, "Distance", object.transform()).gameObject().AddComponent<Text>();
        GameObject& target = engine.CreateGameObject("Target");
        // Spreads the targets sideways from -100 (i = 0) to 80 (i = 9) in steps of 20. Even ones
        // lie ahead at z = 150 and odd ones behind at z = -80, so i = 5 sits at x = 0, straight
        // behind.
        const float side = static_cast<float>(i - 5) * 20.0f;
        target.transform().SetPosition({side, 2.0f, i % 2 == 0 ? 150.0f : -80.0f});
        marker.target = &target;
        marker.camRef = &camera;
        marker.car = &car;
        marker.car_offset_z = 2.0f;
        markers.push_back(&marker);
    }
    // Lets the new components start up before the timing begins.
    harness.frames(2);
    for (auto _ : state) {
        for (ScreenBeacon* marker : markers) {
            // Nothing moves between iterations, so the distance would stay the same and the label
            // could be left alone. No real distance equals -1, so resetting it before Follow
            // forces the rewrite. Follow is called directly, which keeps the rest of the engine
            // frame out of the figure.
            marker->lastDistance = -1;
            marker->Follow();
        }
    }
    benchmark::DoNotOptimize(markers.data());
    // The reported time covers all ten markers, while the items rate counts single ones: 20 us an
    // iteration would read as 500,000 items a second.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(markers.size()));
}
BENCHMARK(BM_TenScreenBeacons)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
