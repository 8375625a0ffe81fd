// Headless driving as the driving scene runs it, on the test track with the test car: the pedals and the tilt
// control read the scripted keyboard, the HUD relays to the car input, the car input drives the controller,
// the car object runs the odometer, the chase camera follows with its effects, and the physics steps. Targets:
// one simulated second (60 frames) under 5 ms on one core, 200 times real time; the chase camera with its
// effects under 10 µs a frame in classic and in action mode.
//
// The camera is timed alone, over its own after-frame hook. The car is put back on its start spot every 20 simulated seconds, between timed runs.
#include <benchmark/benchmark.h>

#include <chrono>

#include "GameHarness.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/hud/UIHUD.h"
#include "content/cars/TestCar.h"
#include "content/testscenes/TestTrack.h"
#include "frame/TimeManagerImpl.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "vehicle/camera/SpeedFeedback.h"
#include "vehicle/camera/VehicleCamera.h"
#include "vehicle/camera/VehicleCameraValues.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "vehicle/input/ZAV_CarInput_Quillons.h"
#include "vehicle/input/ZAV_PedalsControl.h"
#include "vehicle/input/ZAV_SteerControl_Accelerometer.h"
#include "vehicle/physics/ZAV_VehicleControllerCustom.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerSecond = 60;
constexpr int kSecondsBeforeReset = 20;

// The chase camera, timed over its frame: the follow, the effects and SpeedFeedback's classic feel.
class TimedVehicleCamera final : public VehicleCamera {
public:
    double last = 0.0;

protected:
    void LateUpdate() override
    {
        const auto start = Clock::now();
        VehicleCamera::LateUpdate();
        last = std::chrono::duration<double>(Clock::now() - start).count();
    }
};

struct DrivingScene {
    GameHarness game;
    Input& input = Input::Install(game.engine(), MakeScriptedInputBackend());
    GameObject* car = nullptr;
    TimedVehicleCamera* chase = nullptr;
    int secondsDriven = 0;

    explicit DrivingScene(bool actionCamera)
    {
        Engine& engine = game.engine();
        AddPhysics(engine);
        RegisterTestTrack(engine);
        RegisterTestCar(engine);
        engine.scenes().LoadScene(TestTrack::kSceneName);
        game.frames(1);
        // The game clock of the persistent managers, which the camera asks for the time scale.
        engine.CreateGameObject("TimeManager").AddComponent<TimeManagerImpl>();
        auto& logic = engine.CreateGameObject("ActionPhaseLogic").AddComponent<ActionPhaseLogic>();
        UIHUD& hud = engine.CreateGameObject("UIHUD").AddComponent<UIHUD>();
        BuildControls(engine, hud);
        BuildCar(engine, logic, hud);
        BuildCamera(engine, logic);
        if (actionCamera) chase->SetExteriorCamera(false);
        static_cast<ScriptedInputBackend&>(input.backend()).PressKey(KeyCode::W);
        game.frames(90, kFrame);   // settle and start rolling
    }
    void BuildControls(Engine& engine, UIHUD& hud)
    {
        GameObject& controls = engine.CreateGameObject("Controls");
        controls.SetActive(false);
        controls.AddComponent<ZAV_PedalsControl>().uihud = hud;
        controls.AddComponent<ZAV_SteerControl_Accelerometer>().uihud = hud;
        controls.SetActive(true);
    }
    void BuildCar(Engine& engine, ActionPhaseLogic& logic, UIHUD& hud)
    {
        car = engine.Instantiate(TestCar::kTemplateName, {.position = TestTrack::kStart});
        car->SetActive(false);
        auto& status = car->AddComponent<CarStatus_ActionPhase>();
        for (WheelCollider* wheel : car->GetComponentsInChildren<WheelCollider>(true)) {
            status.wheelCollidersToWatch.emplace_back(wheel);
        }
        auto& carInput = car->AddComponent<ZAV_CarInput_Quillons>();
        GameObject& target = engine.CreateGameObject("CameraTarget", car->transform());
        target.transform().SetLocalPosition({0.0f, 0.8f, 0.0f});
        target.AddComponent<VehicleCameraValues>().targetRigidbody = car->GetComponent<Rigidbody>();
        status.cameraTarget = &target;
        car->SetActive(true);
        logic.currentCarInput = carInput;
        logic.currentActionPhaseCarStatus = status;
        logic.currentVehicleController = car->GetComponent<Tarmic::ZAV_VehicleControllerCustom>();
        hud._carInput = carInput;
    }
    void BuildCamera(Engine& engine, ActionPhaseLogic& logic)
    {
        GameObject& rig = engine.CreateGameObject("VehicleCamera");
        rig.SetActive(false);
        GameObject& effects = engine.CreateGameObject("Effects", rig.transform());
        GameObject& shake = engine.CreateGameObject("Shake", effects.transform());
        Camera& camera = engine.CreateGameObject("Main Camera", shake.transform()).AddComponent<Camera>();
        chase = &rig.AddComponent<TimedVehicleCamera>();
        auto& feel = rig.AddComponent<SpeedFeedback>();
        feel.effects = &effects;
        chase->targetCamera = camera;
        chase->shakeTransform = &shake;
        chase->collisionMask = LayerBit(TestTrack::kObstacleLayer);
        chase->target = logic.currentActionPhaseCarStatus->cameraTarget;
        logic.vehicleCamera = chase;
        rig.SetActive(true);
    }
    void ResetWhenDue()
    {
        if (++secondsDriven % kSecondsBeforeReset != 0) return;
        Rigidbody* body = car->GetComponent<Rigidbody>();
        body->SetPosition(TestTrack::kStart);
        body->SetRotation(Quaternion::identity());
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
        game.frames(1, kFrame);
    }
};

void DrivingOneSecond(benchmark::State& state)
{
    DrivingScene scene(state.range(0) != 0);
    for (auto _ : state) {
        scene.ResetWhenDue();
        const auto start = Clock::now();
        scene.game.frames(kFramesPerSecond, kFrame);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.SetLabel(state.range(0) ? "action camera; target < 5 ms" : "classic camera; target < 5 ms");
    // The pedals really drive: the speed the odometer last saw.
    state.counters["m/s"] = scene.car->GetComponent<CarStatus_ActionPhase>()->carTrick_Distance->currentSpeed;
}
BENCHMARK(DrivingOneSecond)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void ChaseCameraFrame(benchmark::State& state)
{
    DrivingScene scene(state.range(0) != 0);
    int frames = 0;
    for (auto _ : state) {
        if (++frames % (kFramesPerSecond * kSecondsBeforeReset) == 0) scene.ResetWhenDue();
        scene.game.frames(1, kFrame);
        state.SetIterationTime(scene.chase->last);
    }
    state.SetLabel(state.range(0) ? "action mode; target < 10 us" : "classic mode; target < 10 us");
}
BENCHMARK(ChaseCameraFrame)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
}   // namespace
BENCHMARK_MAIN();
