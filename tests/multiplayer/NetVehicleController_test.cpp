// A networked car on a client: the match registries, the owner's first calls, the connection info, the names,
// and what a peer's identity values and emojis may put on screen.
#include "multiplayer/car/NetVehicleController.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GameHarness.h"
#include "actionphase/driving/ZAV_DisableOnUI.h"
#include "frame/templates/CarPrefabLibrary.h"
#include "frame/templates/PrefabLibraryManager.h"
#include "multiplayer/car/NetCarLayers.h"
#include "multiplayer/car/NetCarMessages.h"
#include "multiplayer/car/NetCarStripping.h"
#include "multiplayer/car/NetVehicleWheels.h"
#include "multiplayer/hud/MinimapIndicator.h"
#include "multiplayer/match/ClientMultiplayEntryPoint.h"
#include "platform/physics_collider.h"
#include "platform/physics_rigidbody.h"
#include "platform/wheel_collider.h"
#include "vehicle/audio/ZAVVehicleAudio.h"
#include "vehicle/camera/VehicleCameraValues.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "vehicle/damage/ZAVVP_VehicleDamage.h"
#include "vehicle/input/ZAV_CarInput_Quillons.h"
#include "vehicle/physics/RigidbodyPause.h"
#include "vehicle/physics/ZAV_VehicleControllerCustom.h"
#include "vehicle/visuals/ZAVVP_CarVisuals.h"
#include "multiplayer/match/SpawnTransform.h"
#include "platform/game_object.h"
#include "platform/line_renderer.h"
#include "platform/mesh_renderer.h"
#include "platform/shader.h"
#include "vehicle/car/CarStatus.h"
#include "vehicle/car/CarWheelRefs.h"
#include "platform/resources.h"
#include "platform/sprite_asset.h"
#include "platform/texture.h"
#include "platform/transform.h"
#include "platform/ui_text.h"

namespace {
// One server call with its arguments. The payload is an owning copy because the view passed to the
// sender is not guaranteed to outlive the call, and the tests decode it later.
struct NetVehicleControllerSent {
    std::uint32_t call;
    Bytes payload;
};

// Fixture in which no server answers: what a car sends ends up in the log, and the tests play the
// server by passing encoded messages to OnClientRpc. Spawning, identity and car building can thus
// be driven one step at a time, in an order the test chooses.
class NetVehicleControllerTest : public ::testing::Test {
protected:
    GameHarness game;
    std::vector<NetVehicleControllerSent> sent;

    // Makes a bare controller without a model. A test assigns p_car and completes the set-up
    // itself, or lets the controller build its car, so it can look at the states in between.
    NetVehicleController& Car(const std::string& name, bool owner, std::uint64_t ownerId)
    {
        NetVehicleController& car = game->CreateGameObject(name).AddComponent<NetVehicleController>();
        car.IsOwner = owner;
        car.ownerClientId = ownerId;
        car.sendServerRpc = [this](std::uint32_t call, ByteView payload) {
            sent.push_back({call, Bytes(payload.begin(), payload.end())});
            return true;
        };
        return car;
    }
    // A chat or nickname label under a parent object, as the templates make them.
    Text& Label(NetVehicleController& car, const std::string& name)
    {
        // The text sits on a child because the controller shows and hides the parent, and the
        // tests read the parent's active flag.
        GameObject& parent = game->CreateGameObject(name + "Parent", car.transform());
        return game->CreateGameObject(name, parent.transform()).AddComponent<Text>();
    }
    void AddEmojiSprites()
    {
        auto sprites = std::make_shared<SpriteAsset>(NetVehicleController::kEmojiSpriteAsset);
        auto texture = std::make_shared<Texture2D>(4, 4);
        // Only these two names exist in the set, each on its own part of the texture. Any other
        // name counts as unknown.
        sprites->Add("smile", Sprite::Create(texture, {0.0f, 0.0f, 2.0f, 2.0f}));
        sprites->Add("cry", Sprite::Create(texture, {2.0f, 0.0f, 2.0f, 2.0f}));
        Resources::Of(game.engine()).Register(NetVehicleController::kEmojiSpriteAsset, sprites);
    }
};
}  // namespace

TEST_F(NetVehicleControllerTest, CarsRegisterOnceSetUpAndLeaveEveryRegistryWhenTheyGo)
{
    // The addresses of these lists also serve as event keys, which keeps the two subscriptions
    // apart.
    std::vector<NetVehicleController*> connected, disconnected;
    NetVehicleController::OnPlayerConnected.Add(EventKey::Explicit(&connected),
                                                [&](NetVehicleController* player) { connected.push_back(player); });
    NetVehicleController::OnPlayerDisconnected.Add(EventKey::Explicit(&disconnected),
                                                   [&](NetVehicleController* player) { disconnected.push_back(player); });
    EXPECT_TRUE(NetVehicleController::AllCarsSpawned()) << "no player: nothing to wait for";
    NetVehicleController& owner = Car("Owner", true, 1);
    NetVehicleController& other = Car("Other", false, 2);
    EXPECT_TRUE(connected.empty()) << "a car counts as connected only once its model is set up";
    // There are two registries: a car is in the list of all controllers as soon as it exists, but
    // enters the map by owner id only after its set-up.
    ASSERT_EQ(NetVehicleController::allNetVehicleControllers.size(), 2u);
    EXPECT_EQ(NetVehicleController::allNetVehicleControllers[0].get(), &owner);
    // Two cars are known and neither has a model yet, so the match still has to wait.
    EXPECT_FALSE(NetVehicleController::AllCarsSpawned());

    // An empty object is enough as a model here. It is assigned first because completing the
    // set-up is what announces the car as connected.
    owner.p_car = game->CreateGameObject("OwnerCar");
    owner.CompleteCarSetUp();
    other.p_car = game->CreateGameObject("OtherCar");
    other.CompleteCarSetUp();
    // The handlers ran in the order of the set-ups, once for each car.
    EXPECT_EQ(connected, (std::vector<NetVehicleController*>{&owner, &other}));
    EXPECT_EQ(NetVehicleController::ownerNetVehicleController.get(), &owner);
    // The key is the owner's client id, not a position in a list.
    EXPECT_EQ(NetVehicleController::netVehicleControllers.at(2).get(), &other);
    EXPECT_TRUE(NetVehicleController::AllCarsSpawned());

    game->Destroy(other.gameObject());
    game->Destroy(owner.gameObject());
    // Destroyed objects go at the end of a frame, so the disconnect events and the emptied
    // registries can only be checked after one has run.
    game.frames(1);
    EXPECT_EQ(disconnected.size(), 2u);
    EXPECT_TRUE(NetVehicleController::allNetVehicleControllers.empty());
    EXPECT_TRUE(NetVehicleController::netVehicleControllers.empty());
    // The owner slot must be cleared too, as a static reference would otherwise carry into the
    // next match.
    EXPECT_FALSE(NetVehicleController::ownerNetVehicleController);
}

TEST_F(NetVehicleControllerTest, TheOwnerAsksForItsConnectionInfoFirstAndIsReadyOnce)
{
    NetVehicleController& owner = Car("Car", true, 3);
    // The identity has to be in place before the set-up, because it is what the owner then
    // announces to the others.
    owner.mSync_playerNickName = "Owl042";
    owner.mSync_carID = CarID::car_004;
    owner.p_car = game->CreateGameObject("Model");
    owner.OnNetworkSpawn();
    owner.CompleteCarSetUp();
    // Spawning and set-up together make exactly two calls, and the request for the connection info
    // must come first.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].call, NetCarCall::Get_Connection_Info_ServerRpc);
    EXPECT_EQ(sent[1].call, NetCarCall::SetSyncVars_ServerRpc);
    // Decoding the logged bytes shows that the values set above were really sent, not just that
    // the right call was made.
    const auto identity = NetCarMessages::DecodeSyncVars(sent[1].payload);
    ASSERT_TRUE(identity);
    EXPECT_EQ(identity->nickName, "Owl042");
    EXPECT_EQ(identity->carID, CarID::car_004);

    std::vector<std::string> ready;
    // The handler leaves out the fourth argument and joins the other three, so one string
    // comparison covers them all.
    NetVehicleController::OwnerClientReady.Add(EventKey::Explicit(&ready),
                                               [&](std::string server, std::string allocation, int players, float) {
                                                   ready.push_back(server + "/" + allocation + "/" + std::to_string(players));
                                               });
    const Bytes info = NetCarMessages::Encode(NetCarConnectionInfo{"testServerID", "testAllocationID", 99});
    owner.OnClientRpc(NetCarCall::Send_Connection_Info_ClientRpc, info);
    // The same answer arrives twice, but readiness is a single event: the list below must hold one
    // entry.
    owner.OnClientRpc(NetCarCall::Send_Connection_Info_ClientRpc, info);
    EXPECT_EQ(ready, (std::vector<std::string>{"testServerID/testAllocationID/99"}));
}

TEST_F(NetVehicleControllerTest, ARemoteCarAsksForItsIdentityAndTakesTheNicknameSuffixOnce)
{
    NetVehicleController& remote = Car("NetCar", false, 3);
    remote.OnNetworkSpawn();
    // A remote car sends one request, for its identity. The connection info concerns the local
    // client alone.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].call, NetCarCall::GetSyncVars_ServerRpc);
    const Bytes identity = NetCarMessages::Encode(NetCarSyncVars{"Owl042", Color(1, 0, 0, 1), CarID::car_002, "{}"});
    remote.OnClientRpc(NetCarCall::SetSyncVars_ClientRpc, identity);
    // The identity can arrive again, as it does when a value changes. Appending the suffix each
    // time would give two copies of it in the object's name.
    remote.OnClientRpc(NetCarCall::SetSyncVars_ClientRpc, identity);
    EXPECT_EQ(remote.gameObject().name(), "NetCar_Player 3[Owl042]");
    EXPECT_EQ(remote.mSync_carID, CarID::car_002);
}

TEST_F(NetVehicleControllerTest, PeerIdentityValuesAreCheckedBeforeTheyAreKept)
{
    NetVehicleController& remote = Car("NetCar", false, 4);
    Text& label = Label(remote, "Nickname");
    // The label and the marker are connected by hand, so the checks can follow a value from the
    // message to what is drawn.
    remote.playerNickNameLabel = label;
    MinimapIndicator& indicator = game->CreateGameObject("Marker", remote.transform()).AddComponent<MinimapIndicator>();
    SpriteRenderer& marker = game->CreateGameObject("Icon", indicator.transform()).AddComponent<SpriteRenderer>();
    indicator.icon = marker.gameObject();
    remote.minimapIndicator = indicator.gameObject();
    // The starting state: green, car_001 and a custom set. The cases below run in order on the
    // same car, each beginning with what the one before left behind.
    remote.SetSyncVars_ClientRpc("Ann", Color(0, 1, 0, 1), CarID::car_001, "{\"wheelID\":\"w1\"}");
    struct Case {
        const char* what;
        NetCarSyncVars values;
        // The stored nickname and the label text are expected separately, since the label wraps
        // the name in a span that switches markup off.
        std::string nick, label;
        CarID car;
    };
    const std::vector<Case> cases = {
        {"markup is shown as written, cut to ten characters", {"<b>ABCDEFGHIJKLMN", Color(0, 0, 1, 1), CarID::none, ""},
         "<b>ABCDEFG", "<noparse><b>ABCDEFG</noparse>", CarID::car_001},
        {"a name cannot close the plain-text span", {"</noparse><size=99>", Color(0, 0, 1, 1), CarID::none, ""},
         "</noparse>", "<noparse></noparse>", CarID::car_001},
        {"empty values and a car id outside the catalogue change nothing", {"", Color(1, 1, 1, 0), static_cast<CarID>(9999), ""},
         "</noparse>", "<noparse></noparse>", CarID::car_001},
    };
    for (const Case& c : cases) {
        remote.OnClientRpc(NetCarCall::SetSyncVars_ClientRpc, NetCarMessages::Encode(c.values));
        EXPECT_EQ(remote.mSync_playerNickName, c.nick) << c.what;
        EXPECT_EQ(label.text(), c.label) << c.what;
        EXPECT_EQ(remote.mSync_carID, c.car) << c.what;
        EXPECT_EQ(remote.mSync_customSet, "{\"wheelID\":\"w1\"}") << c.what;
    }
    // Still the blue of the first two cases, so the transparent white of the third was not taken.
    EXPECT_EQ(remote.mSync_playerColor, Color(0, 0, 1, 1));
    EXPECT_EQ(marker.color(), Color(0, 0, 1, 1)) << "another player's marker takes the colour";
}

TEST_F(NetVehicleControllerTest, OwnerIdsShareSpawnPointsByTheCycleOrByTheNumberOfPoints)
{
    // The points are default values and all look alike, so the test tells them apart by address.
    std::vector<SpawnTransform> twenty(20), twelve(12);
    struct Case {
        const std::vector<SpawnTransform>* points;
        std::uint64_t owner;
        int index;   // -1: none
    };
    const std::vector<SpawnTransform> none;
    // Each index is the remainder by the number of points: with twenty, owner 21 gets 1 and owner
    // 20 gets 0, and with twelve, owner 15 gets 3. An empty list has no valid index and must give
    // null instead of a division by zero.
    for (const Case& c : std::vector<Case>{{&twenty, 1, 1}, {&twenty, 21, 1}, {&twenty, 20, 0}, {&twelve, 15, 3}, {&none, 5, -1}}) {
        // The result points into the caller's vector, so it stays valid only as long as that
        // vector is neither changed nor destroyed.
        const SpawnTransform* point = NetVehicleController::SpawnPointFor(*c.points, c.owner);
        if (c.index < 0) EXPECT_EQ(point, nullptr) << c.owner;
        else EXPECT_EQ(point, &(*c.points)[c.index]) << c.points->size() << " points, owner " << c.owner;
    }
}

TEST_F(NetVehicleControllerTest, AnEmojiShowsOnlyASpriteOfTheSetAndTheLabelHidesSixSecondsAfterTheLast)
{
    AddEmojiSprites();
    NetVehicleController& remote = Car("NetCar", false, 5);
    Text& label = Label(remote, "Chat");
    remote.chatLabel = label;
    GameObject& parent = label.transform().parent()->gameObject();
    // Hidden at the start, so that an active parent later can only come from an accepted emoji.
    parent.SetActive(false);
    // The message passes through the codec like one from a peer, so the name and the chat text
    // reach the car as two separate values.
    const auto emoji = [&](const std::string& name, const std::string& chat) {
        remote.OnClientRpc(NetCarCall::SendChatEmoji_ClientRpc, NetCarMessages::Encode(NetCarEmoji{name, chat}));
    };
    // The name and the tag agree with each other here, and the emoji is still refused because the
    // sprite set has no such entry.
    emoji("frown", "<sprite=\"SpriteEmojis\" name=\"frown\">");
    EXPECT_FALSE(parent.activeSelf()) << "a name outside the sprite set is dropped";
    // The name is valid but the text is not a sprite tag. The label is built from the name alone,
    // so the oversized text has no way onto the screen.
    emoji("smile", "<size=900>spam");
    EXPECT_EQ(label.text(), "<sprite=\"SpriteEmojis\" name=\"smile\">") << "the peer's text is never shown";
    EXPECT_TRUE(parent.activeSelf());
    game.seconds(1.0);
    emoji("cry", "<sprite=\"SpriteEmojis\" name=\"cry\">");
    EXPECT_EQ(label.text(), "<sprite=\"SpriteEmojis\" name=\"cry\">");
    // This is 6.8 s after the first emoji but 5.8 s after the second. A timer still running from
    // the first would have hidden the label already, and 0.4 s more brings the second to 6.2 s.
    game.seconds(5.8);
    EXPECT_TRUE(parent.activeSelf()) << "the second emoji restarted the pop-up";
    game.seconds(0.4);
    EXPECT_FALSE(parent.activeSelf());
}

TEST_F(NetVehicleControllerTest, GhostLookGoesOnAndOffAndLeavesGroupsThatHadNothingToCache)
{
    NetVehicleController& remote = Car("NetCar", false, 6);
    GameObject& model = game->CreateGameObject("Model");
    CarStatus& status = model.AddComponent<CarStatus>();
    const auto shader = std::make_shared<Shader>("Standard");
    const auto renderer = [&](const std::string& name, Transform& parent) -> MeshRenderer& {
        MeshRenderer& made = game->CreateGameObject(name, parent).AddComponent<MeshRenderer>();
        // Each renderer gets its own material object, so comparing pointers shows exactly which
        // one it wears.
        made.SetSharedMaterial(std::make_shared<Material>(shader));
        return made;
    };
    MeshRenderer& body = renderer("Body", model.transform());
    MeshRenderer& glass = renderer("Glass", model.transform());
    status.references.body = {Ref<Renderer>(body)};
    status.references.glass = {Ref<Renderer>(glass)};
    // Wheel 0 has no renderers of its own; wheel 1 has one, which no cached group covers.
    GameObject& wheel0 = game->CreateGameObject("Wheel0", model.transform());
    // The refs component exists but lists no renderers, so caching has to cope with an empty
    // group.
    wheel0.AddComponent<CarWheelRefs>();
    GameObject& wheel1 = game->CreateGameObject("Wheel1", model.transform());
    MeshRenderer& rim = renderer("Rim", wheel1.transform());
    wheel1.AddComponent<CarWheelRefs>().wheelRenderers = {Ref<MeshRenderer>(rim)};
    status.references.wheels = {Ref<GameObject>(wheel0), Ref<GameObject>(wheel1)};
    // Kept for comparison: the rim belongs to a group that is not cached and must hold this same
    // material throughout.
    const std::shared_ptr<Material> rimMaterial = rim.sharedMaterial();

    remote.p_car = model;
    remote.ghostMaterial = std::make_shared<Material>(shader);
    // Without a cache there would be nothing to go back to, so the switch must do nothing at this
    // point.
    remote.SetGhostMode(true);
    EXPECT_NE(body.sharedMaterial(), remote.ghostMaterial) << "no cache yet: nothing changes";
    remote.CacheDefaultMaterials();
    // Read after caching, so the later checks compare with what the renderer wore once the cache
    // existed.
    const std::shared_ptr<Material> bodyDefault = body.sharedMaterial();
    remote.SetGhostMode(true);
    EXPECT_EQ(body.sharedMaterial(), remote.ghostMaterial);
    EXPECT_EQ(glass.sharedMaterial(), remote.ghostMaterial);
    EXPECT_EQ(rim.sharedMaterial(), rimMaterial);
    remote.SetGhostMode(false);
    EXPECT_EQ(body.sharedMaterial(), bodyDefault);
    EXPECT_NE(glass.sharedMaterial(), remote.ghostMaterial);
    EXPECT_EQ(rim.sharedMaterial(), rimMaterial);
    // The car is in its normal look here. With no ghost material to put on, the switch must leave
    // it that way and not assign null to the renderers.
    remote.ghostMaterial = nullptr;
    remote.SetGhostMode(true);
    EXPECT_EQ(body.sharedMaterial(), bodyDefault) << "without the ghost material nothing changes";
}

namespace {
// A small drivable car: body, four wheels under a collider group, a render group above the renderer container,
// a body collider on the car-body layer, a dropped one on layer 12, and the single-player parts to strip.
void NetVehicleControllerTestCar(GameObject& root)
{
    Engine& engine = root.engine();
    root.AddComponent<Rigidbody>().SetUseGravity(false);
    root.AddComponent<Tarmic::ZAV_VehicleControllerCustom>();
    CarStatus_ActionPhase& status = root.AddComponent<CarStatus_ActionPhase>();
    root.AddComponent<ZAV_CarInput_Quillons>();
    root.AddComponent<Tarmic::RigidbodyPause>();
    root.AddComponent<ZAV_DisableOnUI>();
    GameObject& render = engine.CreateGameObject("Render", root.transform());
    GameObject& body = engine.CreateGameObject("Body", render.transform());
    GameObject& base = engine.CreateGameObject("Base", body.transform());
    // The status refers only to this inner container, which lies below Body, which lies below
    // Render. The render group has to be found by going up from it.
    status.references.baseRendererContainer = base;
    GameObject& shell = engine.CreateGameObject("Shell", render.transform());
    // The layer decides what happens to a collider: the one on the car body layer belongs to the
    // remote car, while the object on the dropped layer goes completely.
    shell.SetLayer(NetCarStripping::kCarBodyLayer);
    shell.AddComponent<BoxCollider>();
    GameObject& dropped = engine.CreateGameObject("Dropped", root.transform());
    dropped.SetLayer(NetCarStripping::kDroppedColliderLayer);
    dropped.AddComponent<BoxCollider>();
    GameObject& colliders = engine.CreateGameObject("WheelColliders", root.transform());
    // The index ties the lists together: entry i of the colliders, the wheels and the callipers
    // all belong to the same wheel.
    for (int i = 0; i < 4; ++i) {
        GameObject& collider = engine.CreateGameObject("WC" + std::to_string(i), colliders.transform());
        status.wheelCollidersToWatch.emplace_back(collider.AddComponent<WheelCollider>());
        status.references.wheels.emplace_back(engine.CreateGameObject("Wheel" + std::to_string(i), render.transform()));
        status.references.callipers.emplace_back(engine.CreateGameObject("Calliper" + std::to_string(i), render.transform()));
    }
    engine.CreateGameObject("Audio", root.transform()).AddComponent<Tarmic::ZAVVehicleAudio>();
    engine.CreateGameObject("CameraValues", root.transform()).AddComponent<VehicleCameraValues>();
    GameObject& camera = engine.CreateGameObject("Camera", root.transform());
    // The camera object has no component that would mark it, so this reference is what ties it to
    // the single-player parts.
    status.GameplayCameras.push_back({.cameraRef = camera});
}

// The names of the objects under a car, itself included.
void NetVehicleControllerTestNames(const Transform& at, std::vector<std::string>& names)
{
    // Parents come before their children, and the recursion ends at an object without any.
    names.push_back(at.gameObject().name());
    for (int i = 0; i < at.childCount(); ++i) NetVehicleControllerTestNames(*at.GetChild(i), names);
}
}  // namespace

TEST_F(NetVehicleControllerTest, StrippingLeavesARigidBodyWithItsCollidersRenderersAndReferences)
{
    GameObject& car = game->CreateGameObject("Car");
    NetVehicleControllerTestCar(car);
    // Parts on the car's own object go as components: the car itself stays.
    car.AddComponent<Tarmic::ZAVVehicleAudio>();
    car.AddComponent<VehicleCameraValues>();
    NetCarStripping::DestroySinglePlayerStuff(game.engine(), car);
    // Removal takes effect with the frame, so components and objects can only be looked for after
    // it.
    game.frames(1);
    EXPECT_FALSE(car.GetComponent<Tarmic::ZAVVehicleAudio>());
    EXPECT_FALSE(car.GetComponent<VehicleCameraValues>());
    std::vector<std::string> names;
    NetVehicleControllerTestNames(car.transform(), names);
    for (const char* gone : {"Dropped", "Audio", "CameraValues", "Camera"})
        EXPECT_EQ(std::count(names.begin(), names.end(), gone), 0) << gone;
    // Exactly one of each must be left, which rules out duplicates as well as losses.
    for (const char* kept : {"Render", "Base", "WC0", "Wheel3", "Calliper3"})
        EXPECT_EQ(std::count(names.begin(), names.end(), kept), 1) << kept;
    EXPECT_FALSE(car.GetComponent<Tarmic::ZAV_VehicleControllerCustom>());
    EXPECT_FALSE(car.GetComponent<ZAV_CarInput_Quillons>());
    EXPECT_FALSE(car.GetComponent<Tarmic::RigidbodyPause>());
    EXPECT_FALSE(car.GetComponent<ZAV_DisableOnUI>());
    ASSERT_TRUE(car.GetComponent<CarStatus_ActionPhase>());
    // The status stays on the car because its references to wheels and renderers are still needed,
    // but it is disabled so that it no longer runs its own updates.
    EXPECT_FALSE(car.GetComponent<CarStatus_ActionPhase>()->enabled());
    EXPECT_TRUE(car.GetComponent<Rigidbody>());
    // The argument includes inactive objects, so a wheel that was only switched off would still be
    // counted.
    EXPECT_EQ(car.GetComponentsInChildren<WheelCollider>(true).size(), 4u);
}

TEST_F(NetVehicleControllerTest, RemoteCarsAreBuiltAfterTheLocalCarAndAfterTheirMegaskinPack)
{
    // The layers have to be registered before a car is built, as the wheel colliders are moved to
    // one of them.
    NetCarLayers::Register(game->layers());
    game->RegisterTemplate("NetTestCar", NetVehicleControllerTestCar);
    CarItem item;
    // The catalogue entry links the car id from the identity to the template to build and to the
    // pack that must arrive first.
    item.carID = CarID::car_002;
    item.mainPrefab.path = "NetTestCar";
    item.megaskinBundleName = "megaskins_car_002";
    PrefabLibraryManager::CarLibrary().objects.push_back(item);
    // The level counts as loaded from the start, which leaves the pack and the local car as the
    // two conditions under test.
    ClientMultiplayEntryPoint::IsLevelReady = true;

    NetVehicleController& remote = Car("Remote", false, 2);
    remote.OnNetworkSpawn();
    // The identity supplies the car id. Until it is known, the remote car has no catalogue entry
    // to look up.
    remote.SetSyncVars_ClientRpc("Ann", Color(1, 0, 0, 1), CarID::car_002, "{}");
    game.frames(3);
    EXPECT_FALSE(remote.carRequested) << "its megaskin pack has not arrived";
    // A pack for some other car must not release this one. The right name follows, and the car
    // still has to wait for the second condition.
    remote.OnMSBundleReady("megaskins_other");
    remote.OnMSBundleReady("megaskins_car_002");
    game.frames(3);
    EXPECT_FALSE(remote.carRequested) << "the local car does not exist yet";

    NetVehicleController& owner = Car("Owner", true, 1);
    owner.p_car = game->CreateGameObject("OwnModel");
    // Completing the local car's set-up meets the last condition, and the remote car may now be
    // requested.
    owner.CompleteCarSetUp();
    // Building takes an unspecified number of frames, so the loop stops as soon as the model
    // exists and gives up after five. The assertion then protects the checks below from a missing
    // model.
    for (int i = 0; i < 5 && !remote.p_car; ++i) game.frames(1);
    ASSERT_TRUE(remote.p_car);
    // The nickname is not part of the model's name, only the owner id is, although the identity is
    // already known.
    EXPECT_EQ(remote.p_car->name(), "NetTestCar(Clone)_Player 2");
    EXPECT_EQ(NetVehicleController::netVehicleControllers.at(2).get(), &remote);
    ASSERT_TRUE(remote.renderGroup);
    EXPECT_EQ(remote.renderGroup->name(), "Render");
    EXPECT_FALSE(remote.renderGroup->activeSelf()) << "hidden until its first full pose";
    ASSERT_TRUE(remote.mRigidbody);
    // The new car waits as a ghost: kinematic, invisible and with its time-out at zero, so it does
    // not appear at the template's origin before a pose has arrived.
    EXPECT_TRUE(remote.mRigidbody->isKinematic());
    EXPECT_EQ(remote.stream.ghostModeTimeOut, 0.0f);
    ASSERT_TRUE(remote.client_net_wheels);
    EXPECT_TRUE(remote.client_net_wheels->canUpdate);
    // One more frame lets the stripping finish, after which the single-player controller must be
    // gone.
    game.frames(1);
    EXPECT_FALSE(remote.p_car->GetComponent<Tarmic::ZAV_VehicleControllerCustom>());
    EXPECT_TRUE(remote.HasMaterialCache());
    EXPECT_FALSE(remote.p_car->GetComponent<CarStatus>()->isOwner);
    // Inactive colliders are included, because one left on its old layer would collide by the
    // wrong rules once it is switched on.
    for (const WheelCollider* wheel : remote.p_car->GetComponentsInChildren<WheelCollider>(true))
        EXPECT_EQ(wheel->gameObject().layer(), NetCarLayers::kWheelsLayer);
}
