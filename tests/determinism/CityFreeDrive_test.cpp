// Drives in the city as the game starts them: the scene manager in free-driving (or Traffic) mode loads the
// driving scene with the city sector, the driver spawns the selected car on the ground at the city spawn pose,
// and a fixed pattern of keys drives it (gas, steering both ways, a handbrake slide, braking, gas again). A
// Traffic drive has the city's traffic spawned and driving around the car. The same run must come out the same
// in this process and in another one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../actionphase/DriveRun.h"
#include "DeterminismCheck.h"
#include "content/Content.h"
#include "content/setup/HdAssetsPack.h"
#include "frame/GameHost.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "platform/asset_packs.h"
#include "platform/files.h"
#include "world/quality/PerformanceManager.h"
#include "vehicle/physics/VehicleRandom.h"
#include "world/traffic/TSTrafficAI.h"
#include "world/traffic/TSTrafficSpawner.h"

namespace {
constexpr int kFreeDriveSteps = 600;   // 12 s of fixed steps
constexpr int kTrafficDriveSteps = 400;   // the pattern up to the brake
constexpr int kTrafficCheckSteps = 150;   // the traffic's drive is checked over the last 3 s

class FreeDriveStage : public DeterminismStage {
public:
    EngineHarness& harness() override { return drive.harness(); }
    DriveRun drive;
};

// The same drive on the High profile, with the HD pack on the device or not: with it the city's swapper and profile
// loader take their twins and street furniture from it while the car drives.
template <bool kPackOnDevice>
class HighFreeDriveStage final : public FreeDriveStage {
public:
    HighFreeDriveStage()
    {
        Files::WriteAllText(drive.data / "pack_store.json",
                            kPackOnDevice ? R"({"packs": {"hd_assets": {"onDevice": true}}})" : R"({"packs": {}})");
        Engine& engine = drive.engine();
        store = OpenLocalAssetPackStore(engine.mainThread(), engine.log(),
                                        Files::Combine(DefaultAssetsDir(), kAssetPacksFolder), drive.data.path(),
                                        [&engine] { return engine.time().realtimeSinceStartup(); });
        GameHostParts parts = GameHost::parts();
        parts.assetPacks = store.get();
        host = std::make_unique<GameHostScope>(parts);
        HdAssetsPack::Register();
        drive.harness().Spawn<PerformanceManager>().actualProfileIndex = 2;
    }
    ~HighFreeDriveStage() override { DeliveryLoader::RegisterBundleBuilder("HdAssetsPack", nullptr); }

private:
    std::unique_ptr<AssetPackStore> store;
    std::unique_ptr<GameHostScope> host;
};

// Gas first (the car is on the ground well before), then east down the avenue with lane changes right and
// left into a handbrake slide, the brake, and gas again turning hard right over the pavement into the front
// of a building.
constexpr KeyHold kHolds[] = {
    {KeyCode::W, 30, 330},  {KeyCode::D, 120, 130}, {KeyCode::A, 200, 215}, {KeyCode::Space, 225, 240},
    {KeyCode::S, 330, 400}, {KeyCode::W, 420, 560}, {KeyCode::D, 420, 560},
};

// Where the player's car is, if there is one yet.
std::optional<Vector3> CarPosition()
{
    const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    const GameObject* car = driver ? driver->PlayerCar.get() : nullptr;
    if (!car) return std::nullopt;
    return car->transform().position();
}

// What the run did, for the checks that it drove: where the car was when the gas went down, and at the end.
struct DriveTrace {
    std::optional<Vector3> atGas;
    std::optional<Vector3> atEnd;
    float widestSideways = 0.0f;   // the farthest the car got across the avenue from where the gas went down
    std::vector<std::optional<Vector3>> trafficAtCheck;   // each traffic car out of the park, at the check's start
    int trafficDriven = 0;   // traffic cars that drove on from there, out of the park, by the end
    bool highFurniture = false;   // the High profile's street furniture stood in the city at the end
};

// Where each traffic car of the spawners is, while out of the park.
std::vector<std::optional<Vector3>> TrafficPositions(Engine& engine)
{
    std::vector<std::optional<Vector3>> positions;
    for (const TSTrafficSpawner* spawner : engine.FindObjectsOfType<TSTrafficSpawner>()) {
        for (std::size_t i = 0; i < spawner->TrafficCars().size(); ++i) {
            const TSTrafficAI* car = spawner->TrafficCars()[i].get();
            if (car && !spawner->IsParked(static_cast<int>(i))) positions.emplace_back(car->transform().position());
            else positions.emplace_back();
        }
    }
    return positions;
}

// How many traffic cars went more than 10 m between the two sets, out of the park in both.
int Driven(const std::vector<std::optional<Vector3>>& from, const std::vector<std::optional<Vector3>>& to)
{
    int driven = 0;
    for (std::size_t i = 0; i < std::min(from.size(), to.size()); ++i) {
        if (from[i] && to[i] && (*to[i] - *from[i]).magnitude() > 10.0f) ++driven;
    }
    return driven;
}

template <class Stage = FreeDriveStage>
DeterminismScript CityDrive(GameMode mode, int steps, const std::shared_ptr<DriveTrace>& trace)
{
    const auto input = std::make_shared<ScriptedInputBackend*>(nullptr);
    DeterminismScript script;
    script.steps = steps;
    script.makeStage = [input] {
        auto stage = std::make_unique<Stage>();
        *input = stage->drive.input;
        return stage;
    };
    script.buildScene = [trace, mode](Engine& engine) {
        *trace = {};
        engine.random().InitState(11);   // the camera's speed shake and the traffic read it
        VehicleRandom::Seed(11);
        ManagerScenes::instance()->currentGameMode = mode;
        ManagerScenes::instance()->LoadActionPhase();
    };
    script.applyInput = [input, trace, steps](Engine& engine, int step) {
        PressKeyHolds(**input, kHolds, step);
        const std::optional<Vector3> car = CarPosition();
        if (step == kHolds[0].from) trace->atGas = car;
        if (step == steps - kTrafficCheckSteps) trace->trafficAtCheck = TrafficPositions(engine);
        if (step == steps - 1) {
            trace->atEnd = car;
            trace->highFurniture = engine.Find(std::string(HdAssetsPack::kHighObject) + "(Clone)") != nullptr;
            trace->trafficDriven = Driven(trace->trafficAtCheck, TrafficPositions(engine));
        }
        if (car && trace->atGas) trace->widestSideways = std::max(trace->widestSideways, std::fabs(car->z - trace->atGas->z));
    };
    return script;
}
}   // namespace

TEST(Determinism, AKeyDrivenFreeDriveInTheCityRepeatsBitForBit)
{
    const auto trace = std::make_shared<DriveTrace>();
    const DeterminismRecord record = DeterminismCheck::Expect(CityDrive(GameMode::Free, kFreeDriveSteps, trace));
    // The run has to be a drive: the car arrived before the gas, went a good way and turned.
    ASSERT_TRUE(trace->atGas) << "no car by the time the gas went down";
    ASSERT_TRUE(trace->atEnd);
    const Vector3 driven = *trace->atEnd - *trace->atGas;
    EXPECT_GT(std::hypot(driven.x, driven.z), 40.0f);
    EXPECT_GT(trace->widestSideways, 2.0f);
    EXPECT_TRUE(std::any_of(record.journal.begin(), record.journal.end(),
                            [](const std::string& line) { return line.find(".CollisionEnter") != std::string::npos; }))
        << "the car's contacts are in the record";
}

TEST(Determinism, AKeyDrivenTrafficDriveWithItsTrafficRepeatsBitForBit)
{
    const auto trace = std::make_shared<DriveTrace>();
    DeterminismCheck::Expect(CityDrive(GameMode::Traffic, kTrafficDriveSteps, trace));
    ASSERT_TRUE(trace->atEnd) << "no car in the drive";
    EXPECT_GT(trace->trafficDriven, 5) << "the traffic was out and driving";
}

// With the HD pack loading during the drive, the run still repeats bit for bit, and its contacts and triggers are
// those of the same drive without the pack: the twins and the street furniture change the look, never the drive.
TEST(Determinism, AFreeDriveOnTheHighProfileWithTheHdPackRepeatsBitForBitAndDrivesAsWithout)
{
    const auto trace = std::make_shared<DriveTrace>();
    const DeterminismRecord record =
        DeterminismCheck::Expect(CityDrive<HighFreeDriveStage<true>>(GameMode::Free, kFreeDriveSteps, trace));
    ASSERT_TRUE(trace->atEnd) << "no car in the drive";
    EXPECT_TRUE(trace->highFurniture) << "the pack came during the drive";
    const DeterminismRecord without =
        DeterminismCheck::Record(CityDrive<HighFreeDriveStage<false>>(GameMode::Free, kFreeDriveSteps, trace));
    EXPECT_EQ(record.journal, without.journal);
}
