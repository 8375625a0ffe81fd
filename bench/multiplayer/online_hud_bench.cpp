// One headless frame of the online HUD in a full room: 20 cars with their minimap markers (some near, some pinned
// to the range circle), the minimap rig following the local car with its camera on, and the room widgets built
// into the online canvas (player count, round-trip label, player list with 19 other rows, emoji picker, minimap
// frame, room code). Target: the HUD's work of a frame under 30 us (frame_us) with no heap allocation
// (allocs_per_frame).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "GameHarness.h"
#include "HeadlessDevices.h"
#include "content/multiplayer/MultiplayerCarContent.h"
#include "content/multiplayer/MinimapRigContent.h"
#include "content/multiplayer/MultiplayerPackContent.h"
#include "content/multiplayer/OnlineRoomContent.h"
#include "content/ui/UiBuild.h"
#include "frame/assetpacks/AssetBundle.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "multiplayer/car/NetVehicleController.h"
#include "multiplayer/hud/MiniMap.h"
#include "multiplayer/hud/MinimapIndicator.h"
#include "multiplayer/match/ClientPayload.h"
#include "multiplayer/match/NetServerInfo.h"
#include "multiplayer/ui/PrintRTT.h"
#include "multiplayer/ui/ShowNumPlayers.h"
#include "multiplayer/ui/UI_PanelHUD.h"
#include "multiplayer/ui/UI_RoomPlayers.h"
#include "platform/asset_packs.h"
#include "platform/transform.h"
#include "ui/navigation/UINavigationManager.h"

namespace {
using OnlineHudClock = std::chrono::steady_clock;

struct OnlineHudScene {
    GameHarness game;
    NetServerInfo serverInfo;
    NetVehicleController* owner = nullptr;

    OnlineHudScene()
    {
        InstallHeadlessUi(game.engine()).screen().SetSize(1920, 1080);
        auto pack = std::make_shared<AssetBundle>(MultiplayerPackContent::kPack);
        MultiplayerPackContent::BuildPack(*pack, AssetPackContents{.name = MultiplayerPackContent::kPack, .files = {}});
        DeliveryLoader::loadedBundles[MultiplayerPackContent::kPack] = pack;
        MultiplayerPackContent::Register(game.engine());
        serverInfo.serverCode = "K7Q2M9X4P";
        NetServerInfo::instance = &serverInfo;
        ClientPayload& payload = game->CreateGameObject("ClientPayload").AddComponent<ClientPayload>();
        payload.userConnectionData = std::make_unique<UserConnectionData>();
        payload.userConnectionData->userName = "Driver01";

        SceneUiRoot root = BuildSceneUiRoot(game.engine(), "OnlineCanvas", UiScaling::WithScreenSize);
        Slot(root.object, OnlineRoomContent::kPlayerCountSlot, {0.44f, 0.92f}, {0.5f, 0.98f});
        Slot(root.object, OnlineRoomContent::kRttSlot, {0.01f, 0.01f}, {0.12f, 0.05f});
        Slot(root.object, OnlineRoomContent::kPlayerListSlot, {0.8f, 0.3f}, {0.99f, 0.9f});
        Slot(root.object, OnlineRoomContent::kEmojiSlot, {0.93f, 0.16f}, {0.99f, 0.26f});
        Slot(root.object, OnlineRoomContent::kMiniMapSlot, {0.01f, 0.62f}, {0.17f, 0.9f});
        Slot(root.object, OnlineRoomContent::kRoomCodeLabelSlot, {0.4f, 0.82f}, {0.6f, 0.88f});
        game.frames(1);
        OnlineRoomContent::Fill(root.object);

        for (std::uint64_t id = 1; id <= 20; ++id) Join(*pack, id);
        GameObject& rig = game->CreateGameObject(MinimapRigContent::kRig);
        (*pack->LoadObject(MinimapRigContent::kRig))(rig);
        rig.GetComponent<MiniMap>()->target = owner->p_car.get();
        UI_PanelHUD& hud = game->CreateGameObject("UI_PanelHUD").AddComponent<UI_PanelHUD>();
        game.frames(2);
        UINavigationManager::ScreenShowed.Raise(&hud);
        game.seconds(2.0);   // every list row made, every label drawn once
    }
    ~OnlineHudScene() { DeliveryLoader::loadedBundles.erase(MultiplayerPackContent::kPack); }

    void Slot(GameObject& root, const char* name, Vector2 min, Vector2 max)
    {
        Span(game->CreateGameObject(name, root.transform()), min, max);
    }

    // A car of the room with its marker, on a spiral around the start so that some are beyond the range.
    void Join(const AssetBundle& pack, std::uint64_t id)
    {
        NetVehicleController& car = game->CreateGameObject("NetCar" + std::to_string(id)).AddComponent<NetVehicleController>();
        car.IsOwner = id == 1;
        car.ownerClientId = id;
        car.mSync_playerNickName = "Player" + std::to_string(id);
        car.sendServerRpc = [](std::uint32_t, ByteView) { return true; };
        GameObject& model = game->CreateGameObject("Model", car.transform());
        car.p_car = model;
        const float radius = 18.0f * static_cast<float>(id - 1);
        const float angle = 0.9f * static_cast<float>(id);
        car.transform().SetPosition({radius * std::sin(angle), 0.0f, radius * std::cos(angle)});
        GameObject& marker = game->CreateGameObject("MinimapIndicator", model.transform());
        (*pack.LoadObject(car.IsOwner ? MultiplayerCarContent::kMarkerMain : MultiplayerCarContent::kMarkerOthers))(marker);
        car.minimapIndicator = marker;
        car.CompleteCarSetUp();
        if (car.IsOwner) owner = &car;
    }
};

// The HUD's own work of one frame, in the order the engine runs it: every marker, the rig, and the labels that
// change with the room (the count, the list's count and the round-trip time, rewritten every frame here, the worst
// case).
void BM_OnlineHudFrame(benchmark::State& state)
{
    OnlineHudScene scene;
    Engine& engine = scene.game.engine();
    const std::vector<MinimapIndicator*> markers = engine.FindObjectsOfType<MinimapIndicator>();
    MiniMap* rig = engine.FindObjectOfType<MiniMap>();
    ShowNumPlayers* count = engine.FindObjectOfType<ShowNumPlayers>();
    UI_RoomPlayers* players = engine.FindObjectOfType<UI_RoomPlayers>();
    PrintRTT* rtt = engine.FindObjectOfType<PrintRTT>();
    if (markers.size() != 20 || !rig || !count || !players || !rtt) {
        state.SkipWithError("the online HUD is not complete");
        return;
    }
    Transform& driven = scene.owner->transform();
    long frames = 0;
    double seconds = 0.0;
    AllocationCounter::allocations = 0;
    AllocationCounter::counting = true;
    for (auto _ : state) {
        driven.SetPosition(driven.position() + Vector3(0.0f, 0.0f, 0.25f));
        const auto start = OnlineHudClock::now();
        for (MinimapIndicator* marker : markers) marker->Follow();
        rig->Follow();
        count->Refresh();
        players->RefreshNumPlayers();
        rtt->Print();
        seconds += std::chrono::duration<double>(OnlineHudClock::now() - start).count();
        ++frames;
    }
    AllocationCounter::counting = false;
    const double perFrame = static_cast<double>(AllocationCounter::allocations.load()) / static_cast<double>(frames);
    state.counters["frame_us"] = seconds * 1e6 / static_cast<double>(frames);
    state.counters["allocs_per_frame"] = perFrame;
    if (perFrame > 0.0) state.SkipWithError("the online HUD's frame allocates");
}
}  // namespace

BENCHMARK(BM_OnlineHudFrame);
BENCHMARK_MAIN();
