// The test track with 1, 20 and 60 test cars driving (throttle and a slow steer), in microseconds per car per
// physics step, next to the same number of Bullet raycast vehicles of the same mass and wheel layout in a plain
// Bullet world of the same statics. Two figures for ours, both against Bullet's whole world step (vehicles
// included): the step, timed from the start of the frame's physics (the physics-step hooks) to the end of the
// contact delivery, and the whole engine frame around it (every-frame and late hooks, visual wheels, tire
// marks, interpolation). Targets with 60 cars: the step at most 0.5 times Bullet's, the whole frame at most
// 1.0 times, although ours runs the whole vehicle controller and tire model, and its wheels cast through the
// broadphase.
//
// Every frame is 0.02 s, so each runs exactly one step. Cars are put back on their start spots every 20
// simulated seconds, before they reach the walls; those frames are not timed. Each case runs five times of
// 1,500 steps (30 simulated seconds), the runs of all cases in a random order, and the table at the end shows
// the quickest run of each (the machine may be shared).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "EngineHarness.h"
#include "content/TestCar.h"
#include "content/TestTrack.h"
#include "platform/physics.h"
#include "vehicle/audio/ZAVVehicleAudio.h"
#include "vehicle/physics/ZAV_VehicleControllerCustom.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr float kStep = 0.02f;
constexpr int kResetSteps = 1000;

// Seconds of one physics step and of the whole frame around it; a plain Bullet world has no frame around it.
struct Timing {
    double step = 0.0;
    double frame = 0.0;
};

std::map<std::pair<int, int>, Timing> results;   // (kind, cars) -> µs per car-step; kind 0 ours, 1 Bullet

// Start spots 40 m apart, six abreast, on the open asphalt.
Vector3 Spot(int index)
{
    return {-100.0f + 40.0f * static_cast<float>(index % 6), 0.0f, -1000.0f + 40.0f * static_cast<float>(index / 6)};
}

float Steer(int step, int car)
{
    return 0.3f * std::sin(0.02f * static_cast<float>(step) * 0.5f + static_cast<float>(car));
}

class StepTimer final : public EngineSystem {
public:
    void OnInputUpdate() override { start = Clock::now(); }
    void OnPhysicsDeliver() override { last = std::chrono::duration<double>(Clock::now() - start).count(); }
    double last = 0.0;

private:
    Clock::time_point start;
};

struct OurTrack {
    EngineHarness engine;
    StepTimer* timer = nullptr;
    std::vector<GameObject*> cars;
    int stepCount = 0;

    explicit OurTrack(int count)
    {
        AddPhysics(engine.engine());
        timer = &engine->AddSystem(std::make_unique<StepTimer>());
        RegisterTestTrack(engine.engine());
        RegisterTestCar(engine.engine());
        engine->scenes().LoadScene(TestTrack::kSceneName);
        for (int i = 0; i < count; ++i) {
            GameObject* car = engine->Instantiate(TestCar::kTemplateName, {.position = Spot(i)});
            // The car's sound has its own bench (bench/audio); this one times the physics alone.
            car->GetComponent<Tarmic::ZAVVehicleAudio>()->SetEnabled(false);
            cars.push_back(car);
        }
        engine.frames(75, kStep);   // settle
    }
    Timing Step()
    {
        if (++stepCount % kResetSteps == 0) Reset();
        for (std::size_t i = 0; i < cars.size(); ++i) {
            auto* controller = cars[i]->GetComponent<Tarmic::ZAV_VehicleControllerCustom>();
            controller->throttleInput = 1.0f;
            controller->steerInput = Steer(stepCount, static_cast<int>(i));
        }
        const auto start = Clock::now();
        engine->Frame(kStep);
        return {timer->last, std::chrono::duration<double>(Clock::now() - start).count()};
    }
    void Reset()
    {
        for (std::size_t i = 0; i < cars.size(); ++i) {
            Rigidbody* body = cars[i]->GetComponent<Rigidbody>();
            body->SetPosition(Spot(static_cast<int>(i)));
            body->SetRotation(Quaternion::identity());
            body->SetVelocity(Vector3::zero());
            body->SetAngularVelocity(Vector3::zero());
        }
        engine->Frame(kStep);
    }
};

// Bullet's own raycast vehicle on the same statics and the same car: the chassis boxes, 1,200 kg, the
// centre of mass 60 % forward and 0.5 m up, four wheels of 0.31 m on 0.2 m of travel, the same spring and
// damper (Bullet takes them per kilogram of chassis), front-wheel drive with the same force.
struct BulletTrack {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btDefaultVehicleRaycaster raycaster{&world};
    btRaycastVehicle::btVehicleTuning tuning;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> statics;
    std::vector<std::unique_ptr<btRigidBody>> chassis;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
    btCompoundShape* carShape = nullptr;
    int stepCount = 0;

    explicit BulletTrack(int count)
    {
        world.setGravity(btVector3(0, -9.81f, 0));
        BuildStatics();
        BuildCarShape();
        for (int i = 0; i < count; ++i) AddCar(Spot(i));
        for (int i = 0; i < 75; ++i) world.stepSimulation(kStep, 0, kStep);
    }
    void Static(btCollisionShape* shape, const btVector3& at, const btQuaternion& turn = btQuaternion::getIdentity())
    {
        // Static rigid bodies: Bullet's vehicle raycaster only stands on rigid bodies.
        shapes.emplace_back(shape);
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape);
        info.m_startWorldTransform = btTransform(turn, at);
        info.m_friction = 0.8f;
        auto object = std::make_unique<btRigidBody>(info);
        world.addRigidBody(object.get());
        statics.push_back(std::move(object));
    }
    void BuildStatics()
    {
        const float w = TestTrack::kHalfWidth, l = TestTrack::kHalfLength;
        const float tile = TestTrack::kTileSize;
        for (float x = -w; x < w; x += tile) {
            for (float z = -l; z < l; z += tile) {
                Static(new btBoxShape(btVector3(tile, 1.0f, tile) * 0.5f), btVector3(x + tile * 0.5f, -0.5f, z + tile * 0.5f));
            }
        }
        const Vector3 grass = TestTrack::kGrassCentre, size = TestTrack::kGrassSize;
        Static(new btBoxShape(btVector3(size.x, size.y, size.z) * 0.5f), btVector3(grass.x, 0.002f - size.y * 0.5f, grass.z));
        Static(new btBoxShape(btVector3(w + 1, 1, 0.5f)), btVector3(0, 1, l + 0.5f));
        Static(new btBoxShape(btVector3(w + 1, 1, 0.5f)), btVector3(0, 1, -l - 0.5f));
        Static(new btBoxShape(btVector3(0.5f, 1, l)), btVector3(w + 0.5f, 1, 0));
        Static(new btBoxShape(btVector3(0.5f, 1, l)), btVector3(-w - 0.5f, 1, 0));
        const Vector3 foot = TestTrack::kRampFoot;
        Static(new btBoxShape(btVector3(4, 0.25f, 6)), btVector3(foot.x, 0.79f, foot.z + 5.9f),
               btQuaternion(btVector3(1, 0, 0), -10.0f * SIMD_RADS_PER_DEG));
        for (int i = 0; i < 6; ++i) {
            Static(new btCapsuleShapeX(0.2f, 7.6f), btVector3(foot.x, -0.1f, TestTrack::kBumpsStartZ + 10.0f * static_cast<float>(i)));
        }
    }
    void BuildCarShape()
    {
        // Children placed relative to the centre of mass (0, 0.5, 0.25) of the car's own frame.
        auto compound = std::make_unique<btCompoundShape>();
        shapes.emplace_back(new btBoxShape(btVector3(0.85f, 0.33f, 1.975f)));
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.05f, -0.25f)), shapes.back().get());
        shapes.emplace_back(new btBoxShape(btVector3(0.75f, 0.275f, 1.05f)));
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.65f, -0.5f)), shapes.back().get());
        carShape = compound.get();
        shapes.push_back(std::move(compound));
        tuning.m_suspensionStiffness = 32000.0f / TestCar::kMass;
        tuning.m_suspensionDamping = 3800.0f / TestCar::kMass;
        tuning.m_suspensionCompression = 3800.0f / TestCar::kMass;
        tuning.m_maxSuspensionTravelCm = TestCar::kSuspensionTravel * 100.0f;
        tuning.m_frictionSlip = 1.2f;
        tuning.m_maxSuspensionForce = 20000.0f;
    }
    void AddCar(const Vector3& spot)
    {
        btVector3 inertia;
        carShape->calculateLocalInertia(TestCar::kMass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(TestCar::kMass, nullptr, carShape, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(spot.x, spot.y + 0.5f, spot.z + 0.25f));
        auto body = std::make_unique<btRigidBody>(info);
        body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body.get());
        auto vehicle = std::make_unique<btRaycastVehicle>(tuning, body.get(), &raycaster);
        vehicle->setCoordinateSystem(0, 1, 2);
        const float x = TestCar::kTrack * 0.5f, z = TestCar::kWheelbase * 0.5f;
        const float top = TestCar::kWheelRadius + TestCar::kSuspensionTravel * 0.6f - 0.5f;   // connection, from the centre of mass
        const btVector3 down(0, -1, 0), axle(-1, 0, 0);
        for (const btVector3& place : {btVector3(-x, top, z - 0.25f), btVector3(x, top, z - 0.25f),
                                       btVector3(-x, top, -z - 0.25f), btVector3(x, top, -z - 0.25f)}) {
            btWheelInfo& wheel = vehicle->addWheel(place, down, axle, TestCar::kSuspensionTravel, TestCar::kWheelRadius,
                                                   tuning, place.z() > 0);
            wheel.m_rollInfluence = 0.2f;
        }
        world.addAction(vehicle.get());
        chassis.push_back(std::move(body));
        vehicles.push_back(std::move(vehicle));
    }
    Timing Step()
    {
        if (++stepCount % kResetSteps == 0) Reset();
        const auto start = Clock::now();
        for (std::size_t i = 0; i < vehicles.size(); ++i) {
            btRaycastVehicle& vehicle = *vehicles[i];
            const float steer = Steer(stepCount, static_cast<int>(i)) * 35.0f * SIMD_RADS_PER_DEG;
            for (int w = 0; w < 2; ++w) {
                vehicle.applyEngineForce(2600.0f, w);
                vehicle.setSteeringValue(steer, w);
            }
        }
        world.stepSimulation(kStep, 0, kStep);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        return {seconds, seconds};
    }
    void Reset()
    {
        for (std::size_t i = 0; i < chassis.size(); ++i) {
            const Vector3 spot = Spot(static_cast<int>(i));
            chassis[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(spot.x, spot.y + 0.5f, spot.z + 0.25f)));
            chassis[i]->setLinearVelocity(btVector3(0, 0, 0));
            chassis[i]->setAngularVelocity(btVector3(0, 0, 0));
            vehicles[i]->resetSuspension();
        }
        world.stepSimulation(kStep, 0, kStep);
    }
};

template <class Track>
void RunTrack(benchmark::State& state, int kind)
{
    const int count = static_cast<int>(state.range(0));
    Track track(count);
    Timing total;
    for (auto _ : state) {
        const Timing timing = track.Step();
        total.step += timing.step;
        total.frame += timing.frame;
        state.SetIterationTime(timing.step);
    }
    const double scale = 1e6 / static_cast<double>(state.iterations()) / count;
    const Timing perCarStep{total.step * scale, total.frame * scale};
    state.counters["us_per_car_step"] = perCarStep.step;
    state.counters["us_per_car_frame"] = perCarStep.frame;
    // The machine is shared: of the repetitions, the quickest shows the code's own cost best.
    Timing& best = results.try_emplace({kind, count}, perCarStep).first->second;
    best.step = std::min(best.step, perCarStep.step);
    best.frame = std::min(best.frame, perCarStep.frame);
}

void BM_OurCars(benchmark::State& state) { RunTrack<OurTrack>(state, 0); }
void BM_BulletRaycastVehicles(benchmark::State& state) { RunTrack<BulletTrack>(state, 1); }

// The comparison table goes to stderr, so that stdout holds only the library's report (JSON or CSV when asked).
void PrintComparison()
{
    if (results.empty()) return;
    std::fprintf(stderr, "\n%6s  %12s  %12s  %12s  %10s  %11s\n", "cars", "ours step", "ours frame", "Bullet step",
                 "step ratio", "frame ratio");
    std::fprintf(stderr, "%6s  %40s\n", "", "(us per car-step)");
    for (int count : {1, 20, 60}) {
        const auto ours = results.find({0, count});
        const auto bullet = results.find({1, count});
        if (ours == results.end() || bullet == results.end()) continue;
        const Timing& our = ours->second;
        const double reference = bullet->second.step;
        std::fprintf(stderr, "%6d  %12.2f  %12.2f  %12.2f  %10.2f  %11.2f\n", count, our.step, our.frame, reference,
                     our.step / reference, our.frame / reference);
    }
}
}   // namespace

BENCHMARK(BM_OurCars)->Arg(1)->Arg(20)->Arg(60)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1500)->Repetitions(5);
BENCHMARK(BM_BulletRaycastVehicles)->Arg(1)->Arg(20)->Arg(60)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1500)->Repetitions(5);

int main(int argc, char** argv)
{
    // Repetitions of ours and of Bullet's take turns in a random order, so a busy spell on a shared machine
    // weighs on both sides alike; a flag on the command line still has the last word.
    std::vector<char*> arguments(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleave);
    int argumentCount = static_cast<int>(arguments.size());
    benchmark::Initialize(&argumentCount, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(argumentCount, arguments.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintComparison();
    return 0;
}
