// One client's frame with 19 remote cars on the test track, each following a recorded stream through the
// codec at the owner's rates (a state message every 0.2 s, a full pose every 2 s): the stripped copies' own
// physics, their pose corrections, ghost time-outs and wheel visuals. Target: RemoteCars/19 under 0.5 ms per
// 60 fps frame, physics included (frame_ms, the mean over the timed frames); live_cars and simulated_cars show
// that every copy follows its stream with its own body rather than standing frozen.
//
// The stream is recorded once before timing: a car driving a 60 m circle at 15 m/s, encoded message by message
// as its owner would send it; each remote car replays it from its own spot on the track.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "EngineHarness.h"
#include "content/cars/TestCar.h"
#include "content/testscenes/TestTrack.h"
#include "multiplayer/car/NetCarMessages.h"
#include "multiplayer/car/NetVehicleController.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/physics_rigidbody.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kRadius = 60.0f;   // m
constexpr float kSpeed = 15.0f;    // m/s
constexpr float kMessageSeconds = 0.2f;
constexpr int kMessagesPerFull = 10;

struct RecordedMessage {
    double time;
    std::uint32_t call;
    Bytes payload;
};

// The owner's messages of a car on a circle around the origin, starting on its edge.
std::vector<RecordedMessage> OnlineClientRecording(double seconds, const Vector3& centre)
{
    std::vector<RecordedMessage> stream;
    const float rate = kSpeed / kRadius;   // rad/s
    for (int i = 0; i * kMessageSeconds < seconds; ++i) {
        const float t = static_cast<float>(i) * kMessageSeconds;
        const float angle = rate * t;
        const Vector3 position = centre + Vector3(kRadius * std::sin(angle), 0.0f, kRadius * std::cos(angle));
        const float heading = angle * 180.0f / 3.14159265f + 90.0f;
        TickResult tick;
        tick.velocity = Vector3(std::cos(angle), 0.0f, -std::sin(angle)) * kSpeed;
        tick.angularVelocity = Vector3(0.0f, rate, 0.0f);
        const float spin = kSpeed / 0.31f;
        tick.wheelAngularVelocity = Vector4(spin, spin, spin, spin);
        tick.wheelSteerAngle = 4.0f;
        const bool full = i % kMessagesPerFull == 0;
        NetCarState state{tick, full, position, Vector3(0.0f, heading, 0.0f)};
        stream.push_back({t, full ? NetCarCall::UpdateVehicle_ClientRpc_Full : NetCarCall::UpdateVehicle_ClientRpc_Short,
                          NetCarMessages::Encode(state)});
    }
    return stream;
}

struct OnlineClient {
    EngineHarness engine;
    std::vector<NetVehicleController*> cars;
    std::vector<std::vector<RecordedMessage>> streams;
    std::vector<std::size_t> next;
    double clock = 0.0;

    explicit OnlineClient(int count, double seconds)
    {
        AddPhysics(engine.engine());
        RegisterTestTrack(engine.engine());
        RegisterTestCar(engine.engine());
        engine->scenes().LoadScene(TestTrack::kSceneName);
        engine.frames(2, kFrame);
        const GameObject* source = engine->LoadTemplate(TestCar::kTemplateName);
        for (int i = 0; i < count; ++i) {
            const Vector3 centre(-100.0f + 140.0f * static_cast<float>(i % 4), 0.5f, -900.0f + 140.0f * static_cast<float>(i / 4));
            NetVehicleController& car = engine->CreateGameObject("RemoteCar").AddComponent<NetVehicleController>();
            car.ownerClientId = static_cast<std::uint64_t>(i + 2);
            car.OnSpawnCarLoaded(source, CarID::car_000);
            cars.push_back(&car);
            streams.push_back(OnlineClientRecording(seconds + 1.0, centre));
            next.push_back(0);
        }
    }
    // One frame: the messages due by now arrive, then the engine's frame.
    void Frame()
    {
        clock += kFrame;
        for (std::size_t i = 0; i < cars.size(); ++i) {
            std::vector<RecordedMessage>& stream = streams[i];
            while (next[i] < stream.size() && stream[next[i]].time <= clock) {
                cars[i]->OnClientRpc(stream[next[i]].call, stream[next[i]].payload);
                ++next[i];
            }
        }
        engine->Frame(kFrame);
    }
};

void RemoteCars(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    constexpr double kSeconds = 20.0;
    OnlineClient client(count, kSeconds);
    for (int i = 0; i < 60; ++i) client.Frame();   // every copy woken by its first full pose, settled
    double total = 0.0;
    int frames = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        client.Frame();
        total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        ++frames;
        if (client.clock > kSeconds) state.SkipWithError("the recording ran out");
    }
    state.counters["frame_ms"] = frames > 0 ? total / frames : 0.0;
    int live = 0;
    for (const NetVehicleController* car : client.cars) live += car->stream.ghostModeTimeOut > 0.0f;
    state.counters["live_cars"] = live;
    int simulated = 0;
    for (const NetVehicleController* car : client.cars)
        simulated += car->mRigidbody && car->p_car->activeInHierarchy() && !car->mRigidbody->isKinematic();
    state.counters["simulated_cars"] = simulated;
}
}  // namespace

BENCHMARK(RemoteCars)->Arg(19)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
