// One player's car in an online match, on a client: the local player's own (IsOwner), which this client drives
// and streams, or another player's stripped copy moved by the relayed stream. It keeps the car's identity values
// (nickname, colour, car id, customization), names itself after its owner, asks for and applies the identity and
// connection-info calls, and holds the registries of every car of the match. The motion is NetCarStateStream's;
// what a peer sends is decoded by NetCarMessages and checked here before it reaches names, labels or the car.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "multiplayer/car/NetCarStateStream.h"
#include "multiplayer/car/TickResult.h"
#include "frame/templates/IndirectReference.h"
#include "frame/templates/IndirectReference_GameObject.h"
#include "platform/bytes.h"
#include "platform/color.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/run_wide_state.h"
#include "playerdata/CarID.h"

class Engine;
class Material;
class MultiplayerSpawns;
class NetCarMaterialCache;
class NetVehicleWheels;
class Rigidbody;
struct SpawnTransform;
class Text;
namespace Tarmic {
class VehicleController;
}

class NetVehicleController : public Component {
public:
    using TickResult = ::TickResult;
    static constexpr std::size_t kNickNameLength = 10;      // characters shown of a peer's nickname
    static constexpr const char* kEmojiSpriteAsset = "SpriteEmojis";
    static constexpr float kEmojiPopSeconds = 0.5f;
    static constexpr float kEmojiHoldSeconds = 5.0f;

    static inline Event<NetVehicleController*> OnPlayerConnected;
    static inline Event<NetVehicleController*> OnPlayerDisconnected;
    static inline Event<std::string, std::string, int, float> OwnerClientReady;
    static inline Event<> OnBackFromBackground;
    static inline Event<std::string> OnEmojiDisplay;
    static inline std::vector<Ref<NetVehicleController>> allNetVehicleControllers;
    static inline std::map<std::uint64_t, Ref<NetVehicleController>> netVehicleControllers;
    static inline Ref<NetVehicleController> ownerNetVehicleController;
    // Every enabled controller has its car object; true for none.
    static bool AllCarsSpawned();

    static void ResetForNewRun()
    {
        OnPlayerConnected.Clear();
        OnPlayerDisconnected.Clear();
        OwnerClientReady.Clear();
        OnBackFromBackground.Clear();
        OnEmojiDisplay.Clear();
        allNetVehicleControllers.clear();
        netVehicleControllers.clear();
        ownerNetVehicleController = nullptr;
    }
    TORVANE_RUN_WIDE_STATE(NetVehicleController);

    NetVehicleController();
    ~NetVehicleController() override;

    // Role and link to the networked-object layer, set when the object spawns on this client.
    bool IsOwner = false;
    std::uint64_t ownerClientId = 0;
    std::uint64_t localClientId = 0;
    std::function<bool(std::uint32_t, ByteView)> sendServerRpc;

    std::string mSync_playerNickName;
    Color mSync_playerColor{0, 0, 0, 1};
    CarID mSync_carID = CarID::none;
    std::string mSync_customSet;

    Ref<Tarmic::VehicleController> vehicleController;
    Ref<GameObject> p_car;
    Ref<Rigidbody> mRigidbody;
    Ref<GameObject> renderGroup;
    Ref<Text> playerNickNameLabel;
    Ref<Text> chatLabel;
    Ref<NetVehicleWheels> client_net_wheels;
    std::string megaskinBundleId;
    bool megaskinBundleDownloaded = false;
    double timeA_playerReady = 0.0;
    bool firedStartAnalytics = false;
    std::shared_ptr<Material> ghostMaterial;   // the pack's ghost material; none leaves materials unchanged
    Ref<GameObject> minimapIndicator;
    IndirectReference_GameObject nicknameRef;
    IndirectReference_GameObject chatRef;
    IndirectReference_GameObject minimapIndicatorMainRef;
    IndirectReference_GameObject minimapIndicatorOthersRef;
    IndirectReference<MultiplayerSpawns> multiplayerSpawnsRef;
    IndirectReference_Material ghostMaterialRef;
    // The car model was asked of the car library (the owner's at once, a remote one once it may be built).
    bool carRequested = false;
    NetCarStateStream stream{*this};

    // Network spawn on a client: a remote copy asks for the identity values; the names get the owner suffix.
    void OnNetworkSpawn();
    // A client call of this car from the server, decoded through the bounded reader; malformed ones are dropped.
    void OnClientRpc(std::uint32_t callId, ByteView payload);
    // Sends a server call of this car; nothing without a link.
    void SendServerRpc(std::uint32_t callId, const Bytes& payload);

    // The spawn pose of an owner id among the match's points: by id modulo 20, or modulo the number of points
    // when there are fewer; none without points.
    static const SpawnTransform* SpawnPointFor(const std::vector<SpawnTransform>& points, std::uint64_t ownerId);
    // A peer's nickname as shown: its first ten characters, markup shown as written.
    static std::string ShownNickName(const std::string& nickName);
    // The inline-sprite tag of an emoji of "SpriteEmojis"; empty for a name that is none of its sprites.
    static std::string EmojiTag(Engine& engine, const std::string& name);

    // The car model arrived: placed at the owner's spawn point, dressed, stripped when remote, labelled.
    void OnSpawnCarLoaded(const GameObject* carTemplate, CarID carID);
    // The car model is set up: the owner sends its connection-info question and identity values; both register.
    void CompleteCarSetUp();
    void SetSyncVars_ClientRpc(const std::string& nickName, const Color& playerColor, CarID carID,
                               const std::string& customSet);
    void Send_Connection_Info_ClientRpc(const std::string& serverID, const std::string& allocationID, int numPlayers);
    void _OnPlayerNickNameChanged(const std::string& nickName);
    void _OnPlayerColorChanged(const Color& colour);
    void _OnPlayerEmojiChanged(const std::string& name, const std::string& chatEmoji);
    // The owner's emoji for every client.
    void SendChatEmoji(const std::string& name);
    void OnMSBundleReady(std::string megaskinId);

    void DoRespawn() { stream.DoRespawn(); }
    void PauseRigidbody(bool isKinematic, const Vector3& pos, const Quaternion& rot) { stream.PauseRigidbody(isKinematic, pos, rot); }
    void RespawnValidState() { stream.RespawnValidState(); }
    void UpdateVehicle(const TickResult& tick) { stream.UpdateVehicle(tick); }

    // Takes the default materials of a dressed remote car for the ghost look to restore.
    void CacheDefaultMaterials();
    void SetGhostMode(bool ghost);
    void ShowRenderGroup();
    bool HasMaterialCache() const { return materialCache != nullptr; }

    // The owner's freezes of its copies while it cannot drive.
    void OnInterstitialPreShow();
    void OnOnInterstitialClosed();
    void OnPreNewMapSectorLoaded();
    void OnNewMapSectorLoaded();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void OnApplicationPause(bool paused) override;

private:
    Routine CarModelRoutine();
    void RequestCarModel(CarID carID);
    void PlaceModel(const GameObject& carTemplate);
    void SetUpRemoteModel();
    void AddLabels();
    void SetUpLayers();
    void SetUpOwnerModel();
    void AppendNameSuffix(const std::string& suffix);
    Routine EmojiSequence();
    void SetLabelScale(float scale);

    std::unique_ptr<NetCarMaterialCache> materialCache;
    RoutineHandle emojiRoutine;
};
