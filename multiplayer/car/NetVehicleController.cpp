/*
 * Builds one networked car and connects it to its messages. After the network spawn a routine
 * waits until the car may be built and requests its template; OnSpawnCarLoaded then places the
 * model, prepares it for the owner or for a remote copy, and ends in CompleteCarSetUp, which
 * registers and announces the car. From then on FixedUpdate drives the state stream, while
 * OnClientRpc hands messages to the stream, the identity values or the chat label. The cars share
 * a list, a map by owner id and the reference to the local car, whose set-up releases the waiting
 * remote cars.
 */
#include "multiplayer/car/NetVehicleController.h"

#include <algorithm>

#include "frame/assetpacks/ManagerMegaskinsLoader.h"
#include "monetization/ads/TorvaneAds.h"
#include "multiplayer/car/NetCarLayers.h"
#include "multiplayer/car/NetCarMaterialCache.h"
#include "multiplayer/car/NetCarMessages.h"
#include "multiplayer/car/NetCarStripping.h"
#include "multiplayer/car/NetNickNameColor.h"
#include "multiplayer/hud/MinimapIndicator.h"
#include "multiplayer/car/NetVehicleWheels.h"
#include "multiplayer/car/RotateToCamera.h"
#include "multiplayer/match/ClientMultiplayEntryPoint.h"
#include "multiplayer/match/ClientPayload.h"
#include "multiplayer/match/MultiplayerSpawns.h"
#include "multiplayer/match/UserConnectionData.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "customization/apply/ManagerCustomization.h"
#include "frame/templates/CarPrefabLibrary.h"
#include "frame/templates/PrefabLibraryManager.h"
#include "platform/line_renderer.h"
#include "platform/physics_collider.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "vehicle/car/CustomSetValidator.h"
#include "vehicle/input/ZAV_CarInput_Quillons.h"
#include "multiplayer/match/SpawnTransform.h"
#include "platform/curves.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_rigidbody.h"
#include "platform/resources.h"
#include "platform/sprite_asset.h"
#include "platform/transform.h"
#include "platform/ui_text.h"
#include "vehicle/car/CarStatus.h"
#include "vehicle/physics/VehicleController.h"
#include "world/streaming/LoadAdditiveSceneTrigger.h"

namespace {
// Upper limit of the cycle in SpawnPointFor; points beyond the first 20 are not used.
constexpr std::uint64_t kNetVehicleControllerSpawnCycle = 20;

// The byte length of the first count characters of a UTF-8 text.
std::size_t NetVehicleControllerCharacters(const std::string& text, std::size_t count)
{
    // In UTF-8 a byte of the form 10xxxxxx continues a character, so every other byte starts one.
    // The loop stops at the start of the character after the last wanted one, so a cut there does
    // not split a character. For "aéb", 4 bytes long, and count 2 it passes a and both bytes of é
    // and returns 3. A shorter text gives its full size.
    std::size_t at = 0;
    for (std::size_t seen = 0; at < text.size(); ++at) {
        const bool lead = (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
        if (lead && seen++ == count) break;
    }
    return at;
}

void NetVehicleControllerReplaceAll(std::string& text, std::string_view what)
{
    // Each search begins at the start again, so a match that forms when the text around an erased
    // one closes up is erased too: "<nopar<noparse>se>" ends up empty. The searched text must not
    // be empty, or the loop would not end.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what)) text.erase(at, what.size());
}
}  // namespace

NetVehicleController::NetVehicleController() = default;
NetVehicleController::~NetVehicleController() = default;

bool NetVehicleController::AllCarsSpawned()
{
    // A car that is already gone does not hold up the answer, and an empty list gives true.
    return std::all_of(allNetVehicleControllers.begin(), allNetVehicleControllers.end(),
                       [](const Ref<NetVehicleController>& controller) { return !controller || controller->p_car; });
}

const SpawnTransform* NetVehicleController::SpawnPointFor(const std::vector<SpawnTransform>& points, std::uint64_t ownerId)
{
    if (points.empty()) return nullptr;
    // With 30 points the cycle is 20 and owner 23 gets point 3; with 8 points the same owner gets
    // point 7. Owners whose ids differ by a multiple of the cycle share a point. The returned
    // pointer looks into the caller's list and lives no longer than that.
    const std::uint64_t cycle = std::min<std::uint64_t>(kNetVehicleControllerSpawnCycle, points.size());
    return &points[ownerId % cycle];
}

std::string NetVehicleController::ShownNickName(const std::string& nickName)
{
    // The cut comes before the tags are removed, so tags in a name use up part of its allowed
    // length.
    std::string shown = nickName.substr(0, NetVehicleControllerCharacters(nickName, kNickNameLength));
    NetVehicleControllerReplaceAll(shown, "</noparse>");
    NetVehicleControllerReplaceAll(shown, "<noparse>");
    return "<noparse>" + shown + "</noparse>";
}

std::string NetVehicleController::EmojiTag(Engine& engine, const std::string& name)
{
    const Resources& resources = Resources::Of(engine);
    // Gives an empty string for an empty name, a missing sprite asset or a name the asset does not
    // hold; _OnPlayerEmojiChanged then shows nothing.
    if (name.empty() || !resources.Contains<SpriteAsset>(kEmojiSpriteAsset)) return {};
    const std::shared_ptr<SpriteAsset> sprites = resources.Load<SpriteAsset>(kEmojiSpriteAsset);
    if (!sprites->Find(std::string_view(name))) return {};
    return std::string("<sprite=\"") + kEmojiSpriteAsset + "\" name=\"" + name + "\">";
}

void NetVehicleController::OnEnable()
{
    allNetVehicleControllers.emplace_back(this);
}

void NetVehicleController::OnDisable()
{
    // Entries whose car has gone are cleared out in the same pass.
    std::erase_if(allNetVehicleControllers,
                  [this](const Ref<NetVehicleController>& controller) { return !controller || controller.get() == this; });
}

void NetVehicleController::OnDestroy()
{
    if (ownerNetVehicleController.get() == this) ownerNetVehicleController = nullptr;
    const auto registered = netVehicleControllers.find(ownerClientId);
    // Another car may have been registered under the same owner id since, so the entry goes only
    // if it is still this one.
    if (registered != netVehicleControllers.end() && registered->second.get() == this) netVehicleControllers.erase(registered);
    OnPlayerDisconnected.Raise(this);
    // Undoes the subscriptions that OnNetworkSpawn makes for the owner only; a listener added
    // there needs its removal here.
    if (IsOwner) {
        LoadAdditiveSceneTrigger::PreNewMapSectorLoaded.Remove(this, &NetVehicleController::OnPreNewMapSectorLoaded);
        LoadAdditiveSceneTrigger::NewMapSectorLoaded.Remove(EventKey::Explicit(this));
        if (Refactor::TorvaneAds* ads = Refactor::TorvaneAds::instance()) {
            ads->RemoveListener_OnAdOpened(AdOrchestrator::AdType::interstitial, this, &NetVehicleController::OnInterstitialPreShow);
            ads->RemoveListener_OnAdClosed(AdOrchestrator::AdType::interstitial, this, &NetVehicleController::OnOnInterstitialClosed);
        }
    }
    // A car can go while its megaskin pack is still loading, so this listener is removed for
    // remote cars as well.
    if (ManagerMegaskinsLoader* loader = ManagerMegaskinsLoader::instance())
        loader->OnMSBundleReady.Remove(this, &NetVehicleController::OnMSBundleReady);
}

void NetVehicleController::OnNetworkSpawn()
{
    // Asks for the identity values of a remote car. CarModelRoutine waits until
    // SetSyncVars_ClientRpc has stored them.
    if (!IsOwner) SendServerRpc(NetCarCall::GetSyncVars_ServerRpc, {});
    AppendNameSuffix("_Player " + std::to_string(ownerClientId));
    // Start of the waiting time that OwnerClientReady later reports in seconds.
    timeA_playerReady = engine().time().time();
    StartRoutine(CarModelRoutine());
    if (!IsOwner) return;
    LoadAdditiveSceneTrigger::PreNewMapSectorLoaded.Add(this, &NetVehicleController::OnPreNewMapSectorLoaded);
    LoadAdditiveSceneTrigger::NewMapSectorLoaded.Add(EventKey::Explicit(this), [this](Scenes) { OnNewMapSectorLoaded(); });
    if (Refactor::TorvaneAds* ads = Refactor::TorvaneAds::instance()) {
        ads->SetListener_OnAdOpened(AdOrchestrator::AdType::interstitial, this, &NetVehicleController::OnInterstitialPreShow);
        ads->SetListener_OnAdClosed(AdOrchestrator::AdType::interstitial, this, &NetVehicleController::OnOnInterstitialClosed);
    }
}

// Keeps the model's name in step with this object's. Before the model exists only this object is
// renamed, which is why SetUpLayers adds the player suffix to the model itself.
void NetVehicleController::AppendNameSuffix(const std::string& suffix)
{
    gameObject().SetName(gameObject().name() + suffix);
    if (p_car) p_car->SetName(p_car->name() + suffix);
}

void NetVehicleController::SendServerRpc(std::uint32_t callId, const Bytes& payload)
{
    // Without a bound sender the call is silently dropped.
    if (sendServerRpc) sendServerRpc(callId, payload);
}

void NetVehicleController::OnClientRpc(std::uint32_t callId, ByteView payload)
{
    // A payload that cannot be decoded is ignored, and so is an unknown call id. Missing strings
    // become empty ones, which SetSyncVars_ClientRpc takes as "keep the old value".
    switch (callId) {
    case NetCarCall::SetSyncVars_ClientRpc:
        if (const auto values = NetCarMessages::DecodeSyncVars(payload))
            SetSyncVars_ClientRpc(values->nickName.value_or(""), values->playerColor, values->carID, values->customSet.value_or(""));
        return;
    case NetCarCall::Send_Connection_Info_ClientRpc:
        if (const auto info = NetCarMessages::DecodeConnectionInfo(payload))
            Send_Connection_Info_ClientRpc(info->serverID.value_or(""), info->allocationID.value_or(""),
                                           static_cast<int>(info->numPlayers));
        return;
    case NetCarCall::UpdateVehicle_ClientRpc_Short:
        if (const auto state = NetCarMessages::DecodeState(payload, false); state && state->tick) stream.UpdateVehicle(*state->tick);
        return;
    case NetCarCall::UpdateVehicle_ClientRpc_Full:
        if (const auto state = NetCarMessages::DecodeState(payload, true); state && state->tick)
            stream.UpdateVehicleFull(*state->tick, state->position, state->rotation);
        return;
    case NetCarCall::DoRespawn_ClientRpc:
        if (const auto respawn = NetCarMessages::DecodeRespawn(payload)) stream.ApplyRespawn(respawn->position, respawn->rotation);
        return;
    case NetCarCall::PauseRigidbody_ClientRpc:
        if (const auto pause = NetCarMessages::DecodePause(payload)) stream.PauseRigidbody(pause->isKinematic, pause->pos, pause->rot);
        return;
    case NetCarCall::SendChatEmoji_ClientRpc:
        if (const auto emoji = NetCarMessages::DecodeEmoji(payload))
            _OnPlayerEmojiChanged(emoji->name.value_or(""), emoji->chatEmoji.value_or(""));
        return;
    default:
        return;
    }
}

// Last step of the build. It needs the labels, the rigid body and the identity values, which the
// steps before it in OnSpawnCarLoaded have filled.
void NetVehicleController::CompleteCarSetUp()
{
    if (IsOwner) {
        // Cleared before the request, so that the answer to it raises OwnerClientReady.
        firedStartAnalytics = false;
        engine().log().Info("[CLIENT] Owner car ready: asking the server for the connection info");
        SendServerRpc(NetCarCall::Get_Connection_Info_ServerRpc, {});
        // Releases the remote cars that wait for the local car in CarModelRoutine.
        ownerNetVehicleController = this;
        SendServerRpc(NetCarCall::SetSyncVars_ServerRpc,
                      NetCarMessages::Encode(NetCarSyncVars{mSync_playerNickName, mSync_playerColor, mSync_carID, mSync_customSet}));
    } else {
        // A remote car starts hidden and kinematic at the pose it was placed at, with no ghost
        // time left.
        if (renderGroup) renderGroup->SetActive(false);
        stream.ghostModeTimeOut = 0.0f;
        if (Rigidbody* body = mRigidbody.get()) stream.PauseRigidbody(true, body->position(), body->rotation());
    }
    // Repeated here because values that arrived before the model was built found no label and no
    // marker to change.
    _OnPlayerNickNameChanged(mSync_playerNickName);
    _OnPlayerColorChanged(mSync_playerColor);
    // Registered before the event, so its listeners already find the car in the map.
    netVehicleControllers[ownerClientId] = this;
    OnPlayerConnected.Raise(this);
}

void NetVehicleController::SetSyncVars_ClientRpc(const std::string& nickName, const Color& playerColor, CarID carID,
                                                 const std::string& customSet)
{
    // The owner is the source of these values and must not have them overwritten by a message.
    if (IsOwner) return;
    if (!nickName.empty()) {
        mSync_playerNickName = nickName.substr(0, NetVehicleControllerCharacters(nickName, kNickNameLength));
        _OnPlayerNickNameChanged(mSync_playerNickName);
    }
    // A colour with alpha 0 counts as not set, like an empty string or a car id that is none or
    // has no enum name; the old value then stays.
    if (playerColor.a > 0.0f) {
        mSync_playerColor = playerColor;
        _OnPlayerColorChanged(mSync_playerColor);
    }
    // The car id and the custom set are only stored. They release the waits in CarModelRoutine,
    // but a change after the model is built does not rebuild it.
    if (carID != CarID::none && EnumName(carID)) mSync_carID = carID;
    if (!customSet.empty()) mSync_customSet = customSet;
}

void NetVehicleController::_OnPlayerNickNameChanged(const std::string& nickName)
{
    // The owner's own label stays empty.
    if (Text* label = playerNickNameLabel.get()) label->SetText(IsOwner ? std::string() : ShownNickName(nickName));
    if (nickName.empty()) return;
    const std::string& name = gameObject().name();
    // A closing bracket shows that a nickname has been added already. "Car_Player 3" becomes
    // "Car_Player 3[Ann]", and the next call stops here, so a later nickname changes the label but
    // not the object name.
    if (!name.empty() && name.back() == ']') return;
    AppendNameSuffix("[" + nickName.substr(0, NetVehicleControllerCharacters(nickName, kNickNameLength)) + "]");
}

void NetVehicleController::_OnPlayerColorChanged(const Color& colour)
{
    MinimapIndicator* indicator = minimapIndicator ? minimapIndicator->GetComponent<MinimapIndicator>() : nullptr;
    // The owner's minimap marker keeps the look of its own template.
    if (indicator && !IsOwner) indicator->SetColor(colour);
    Text* label = playerNickNameLabel.get();
    Transform* parent = label ? label->transform().parent() : nullptr;
    if (!parent) return;
    // The search starts at the label's parent, so it reaches the markers beside the text, hidden
    // ones included.
    for (NetNickNameColor* marker : parent->gameObject().GetComponentsInChildren<NetNickNameColor>(true)) marker->SetColor(colour);
}

void NetVehicleController::Send_Connection_Info_ClientRpc(const std::string& serverID, const std::string& allocationID,
                                                          int numPlayers)
{
    engine().log().Info("[CLIENT] Connection info: serverID " + serverID + ", allocationID " + allocationID +
                        ", numPlayers " + std::to_string(numPlayers));
    // A repeated answer is logged but does not raise the event again.
    if (firedStartAnalytics) return;
    firedStartAnalytics = true;
    OwnerClientReady.Raise(serverID, allocationID, numPlayers,
                           static_cast<float>(engine().time().time() - timeA_playerReady));
}

void NetVehicleController::SendChatEmoji(const std::string& name)
{
    SendServerRpc(NetCarCall::SendChatEmoji_ServerRpc, NetCarMessages::Encode(NetCarEmoji{name, EmojiTag(engine(), name)}));
}

void NetVehicleController::_OnPlayerEmojiChanged(const std::string& name, const std::string& chatEmoji)
{
    Text* label = chatLabel.get();
    // An empty tag means that the sender had no sprite for the name, so nothing is shown.
    if (chatEmoji.empty() || !label) return;
    // The received tag only tells that there is something to show. The text is built again from
    // the name, with the sprite asset of this client.
    const std::string tag = EmojiTag(engine(), name);
    if (tag.empty()) return;
    label->SetText(tag);
    // Two sequences at once would both scale the same label, so the running one is stopped first.
    StopRoutine(emojiRoutine);
    emojiRoutine = StartRoutine(EmojiSequence());
    if (IsOwner) OnEmojiDisplay.Raise(name);
}

void NetVehicleController::SetLabelScale(float scale)
{
    if (Text* label = chatLabel.get()) label->transform().SetLocalScale(Vector3(scale, scale, scale));
}

// Pops the chat label up with an overshoot, holds it and shrinks it away again; a new emoji starts it over.
Routine NetVehicleController::EmojiSequence()
{
    Text* label = chatLabel.get();
    Transform* parent = label ? label->transform().parent() : nullptr;
    if (parent) parent->gameObject().SetActive(true);
    for (float t = 0.0f; t < kEmojiPopSeconds; t += engine().time().deltaTime()) {
        // OutBack rises past 1 before it settles there, which gives the overshoot.
        SetLabelScale(EaseValue(Ease::OutBack, t / kEmojiPopSeconds));
        co_await NextFrame{};
    }
    // The loop ends at the first frame past the duration without drawing it, so the exact end
    // scale is set here.
    SetLabelScale(1.0f);
    co_await WaitForSeconds{kEmojiHoldSeconds};
    for (float t = 0.0f; t < kEmojiPopSeconds; t += engine().time().deltaTime()) {
        // InBack first dips below 0, so the label swells slightly above full size before it
        // shrinks.
        SetLabelScale(1.0f - EaseValue(Ease::InBack, t / kEmojiPopSeconds));
        co_await NextFrame{};
    }
    SetLabelScale(0.0f);
    if (parent) parent->gameObject().SetActive(false);
}

void NetVehicleController::OnMSBundleReady(std::string megaskinId)
{
    // The event names the pack that is ready; other cars' packs are passed over.
    if (megaskinId != megaskinBundleId) return;
    if (ManagerMegaskinsLoader* loader = ManagerMegaskinsLoader::instance())
        loader->OnMSBundleReady.Remove(this, &NetVehicleController::OnMSBundleReady);
    // Ends the wait for the pack in CarModelRoutine.
    megaskinBundleDownloaded = true;
}

void NetVehicleController::CacheDefaultMaterials()
{
    const CarStatus* status = p_car ? p_car->GetComponent<CarStatus>() : nullptr;
    // Without a model or a car status nothing is cached, and SetGhostMode then has no effect.
    if (!status) return;
    materialCache = NetCarMaterialCache::Take(*status);
}

void NetVehicleController::SetGhostMode(bool ghost)
{
    // SetUpRemoteModel loads the ghost material and has the default materials cached a frame
    // later. Until both are there, a change of ghost mode leaves the look as it is.
    if (!materialCache || !ghostMaterial) return;
    materialCache->Apply(ghost ? ghostMaterial : nullptr);
}

void NetVehicleController::ShowRenderGroup()
{
    if (renderGroup) renderGroup->SetActive(true);
}

void NetVehicleController::FixedUpdate()
{
    // The body is found only in SetUpLayers, so the stream does not step before the model is in
    // place.
    if (!p_car || !mRigidbody) return;
    const float step = engine().time().fixedDeltaTime();
    if (IsOwner) stream.OwnerStep(step);
    else stream.RemoteStep(step);
}

void NetVehicleController::OnApplicationPause(bool paused)
{
    if (!IsOwner || !p_car) return;
    stream.SendPause(paused);
    if (!paused) OnBackFromBackground.Raise();
}

void NetVehicleController::OnInterstitialPreShow()
{
    // The ad listeners are set at network spawn, so an interstitial can open before there is a
    // model to freeze.
    if (p_car) stream.SendPause(true);
}

void NetVehicleController::OnOnInterstitialClosed()
{
    if (p_car) stream.SendPause(false);
}

void NetVehicleController::OnPreNewMapSectorLoaded()
{
    if (p_car) stream.SendPause(true);
}

void NetVehicleController::OnNewMapSectorLoaded()
{
    if (!p_car) return;
    stream.SendPause(false);
    // Only the other cars are put back; the map may also hold cars that have gone, hence the
    // check.
    for (const auto& [id, car] : netVehicleControllers)
        if (car && car.get() != this) car->RespawnValidState();
}

// Remote cars wait for their identity values, their megaskin pack and the local car before they are built.
Routine NetVehicleController::CarModelRoutine()
{
    while (!ClientMultiplayEntryPoint::IsLevelReady) co_await NextFrame{};
    // The owner supplies the identity values itself and so waits for the level only. Without
    // player data it takes car_000.
    if (IsOwner) {
        ManagerPlayerData* players = ManagerPlayerData::instance();
        RequestCarModel(players ? players->GetDefaultPlayerInfo().GetPlayerSelectedCar() : CarID::car_000);
        co_return;
    }
    while (mSync_carID == CarID::none) co_await NextFrame{};
    while (mSync_customSet.empty()) co_await NextFrame{};
    megaskinBundleId = PrefabLibraryManager::CarLibrary().GetCarMegaskinsBundleName(mSync_carID);
    // A car without a megaskin pack, or with one that is loaded already, needs no wait.
    if (megaskinBundleId.empty() || ManagerMegaskinsLoader::IsMegaskinBundleReady(megaskinBundleId)) {
        megaskinBundleDownloaded = true;
    } else if (ManagerMegaskinsLoader* loader = ManagerMegaskinsLoader::instance()) {
        // The listener is added before the load is requested, so a pack that is ready at once is
        // not missed.
        loader->OnMSBundleReady.Add(this, &NetVehicleController::OnMSBundleReady);
        loader->LoadMegaskinBundle(megaskinBundleId, false);
    }
    while (!megaskinBundleDownloaded) co_await NextFrame{};
    while (!ownerNetVehicleController) co_await NextFrame{};
    RequestCarModel(mSync_carID);
}

void NetVehicleController::RequestCarModel(CarID carID)
{
    carRequested = true;
    // The template can arrive after this car has gone. The Ref is empty then and the callback does
    // nothing, where a captured this would dangle.
    const Ref<NetVehicleController> self(this);
    PrefabLibraryManager::CarLibrary().GetCarPrefab(carID, [self](const GameObject* carTemplate, CarID id) {
        if (NetVehicleController* car = self.get()) car->OnSpawnCarLoaded(carTemplate, id);
    });
}

void NetVehicleController::OnSpawnCarLoaded(const GameObject* carTemplate, CarID carID)
{
    // Without a template nothing is built, and a second answer does not replace a model that is
    // already placed.
    if (!carTemplate || p_car) return;
    PlaceModel(*carTemplate);
    if (IsOwner) {
        mSync_carID = carID;
        const CarStatus* status = p_car->GetComponent<CarStatus>();
        auto* customization = Customization::ManagerCustomization::instance();
        // The saved look is turned into JSON, which CompleteCarSetUp sends and SetUpRemoteModel
        // applies on the other players' copies.
        if (status && customization)
            mSync_customSet = Customization::ManagerCustomization::GetJSON_Customization(customization->GetSavedData(*status));
    } else {
        SetUpRemoteModel();
    }
    // The order matters: SetUpOwnerModel hides the labels made here and sets the interpolation of
    // the body that SetUpLayers finds, and CompleteCarSetUp sends the nickname and colour that
    // SetUpOwnerModel fills in.
    AddLabels();
    SetUpLayers();
    if (IsOwner) SetUpOwnerModel();
    CompleteCarSetUp();
}

// The copy takes this car's role before it wakes: another player's car skips the owner-only dressing.
void NetVehicleController::PlaceModel(const GameObject& carTemplate)
{
    // Held until the method ends, because point looks into its list.
    const std::shared_ptr<MultiplayerSpawns> spawns = multiplayerSpawnsRef.LoadAsset();
    const SpawnTransform* point = spawns ? SpawnPointFor(spawns->spawnPoints, ownerClientId) : nullptr;
    GameObject& holder = engine().CreateGameObject("NetCarHolder");
    // A copy made under an inactive parent does not wake. That leaves time to set isOwner, and
    // detaching the copy from the holder then wakes it.
    holder.SetActive(false);
    InstantiateParams params;
    params.parent = &holder.transform();
    if (point) {
        params.position = point->position;
        params.rotation = point->rotation;
    }
    GameObject* copy = engine().Instantiate(carTemplate, params);
    if (CarStatus* status = copy ? copy->GetComponent<CarStatus>() : nullptr) status->isOwner = IsOwner;
    if (copy) copy->transform().SetParent(nullptr, true);
    // Only after the copy is detached, or it would be destroyed along with the holder.
    engine().DestroyImmediate(holder);
    if (!copy) return;
    p_car = copy;
    NetCarLayers::Apply(*copy);
    vehicleController = copy->GetComponentInChildren<Tarmic::VehicleController>(true);
    // Input starts switched off on the owner's car too.
    if (ZAV_CarInput_Quillons* input = copy->GetComponent<ZAV_CarInput_Quillons>()) input->SetEnabled(false);
    const CarStatus* status = copy->GetComponent<CarStatus>();
    const GameObject* base = status ? status->references.baseRendererContainer.get() : nullptr;
    // The render group is two levels above the base renderer container. If a link in that chain is
    // missing it stays empty, and AddLabels hangs its objects on the car itself.
    Transform* up = base ? base->transform().parent() : nullptr;
    up = up ? up->parent() : nullptr;
    renderGroup = up ? &up->gameObject() : nullptr;
}

void NetVehicleController::SetUpRemoteModel()
{
    CarStatus_ActionPhase* status = p_car->GetComponent<CarStatus_ActionPhase>();
    if (status) {
        const auto set = Customization::ManagerCustomization::GetCustomization_FromJSON(mSync_carID, mSync_customSet);
        // Done before the stripping below, which disables the status and destroys the car visuals.
        // The set comes from another player's message, so it goes through CustomSetValidator with
        // the car id first.
        status->SetCustomSetAndApply(CustomSetValidator::Validated(set, mSync_carID));
    }
    if (GameObject* group = renderGroup.get()) {
        // CompleteCarSetUp switches the render group off, and colliders left under it would go
        // with it. Moved under the car, with their world pose kept, they stay active.
        for (Collider* collider : group->GetComponentsInChildren<Collider>())
            collider->transform().SetParent(&p_car->transform(), true);
    }
    // The Ref is a parameter and not a capture: parameters are copied into the coroutine's own
    // frame, while captures would be lost with this temporary lambda at the first wait. It also
    // shows whether the car has gone in the meantime.
    StartRoutine([](Ref<NetVehicleController> self) -> Routine {
        co_await NextFrame{};
        if (NetVehicleController* car = self.get()) car->CacheDefaultMaterials();
    }(Ref<NetVehicleController>(this)));
    if (GameObject* group = renderGroup.get(); group && status) {
        NetVehicleWheels& wheels = group->AddComponent<NetVehicleWheels>();
        wheels.wheels = status->references.wheels;
        wheels.calipers = status->references.callipers;
        wheels.wheelColliders = status->wheelCollidersToWatch;
        // Called only when the three wheel lists are filled.
        wheels.Init();
        client_net_wheels = wheels;
    }
    // Comes after the customization and the wheel set-up, which still need the status and the
    // parts it refers to.
    NetCarStripping::DestroySinglePlayerStuff(engine(), *p_car);
    ghostMaterial = ghostMaterialRef.LoadAsset();
}

// A label template's object under the render group, following it: its text and its parent (the turning part).
void NetVehicleController::AddLabels()
{
    // Without a render group the labels and the marker hang on the car itself.
    Transform* group = renderGroup ? &renderGroup->transform() : &p_car->transform();
    const auto build = [this, group](const IndirectReference_GameObject& reference) -> Text* {
        const TemplateBuilder* builder = reference.LoadAsset();
        // A missing template gives no label; the code that uses the labels checks for that.
        if (!builder) return nullptr;
        GameObject& root = engine().CreateGameObject(reference.assetName, *group);
        (*builder)(root);
        root.transform().SetLocalPosition(Vector3::zero());
        root.transform().SetLocalRotation(Quaternion::identity());
        if (RotateToCamera* turn = root.GetComponentInChildren<RotateToCamera>(true)) turn->Init(group);
        return root.GetComponentInChildren<Text>(true);
    };
    if (Text* nickname = build(nicknameRef)) {
        playerNickNameLabel = nickname;
        nickname->SetText(IsOwner ? std::string() : ShownNickName(mSync_playerNickName));
    }
    if (Text* chat = build(chatRef)) {
        chatLabel = chat;
        if (RotateToCamera* turn = chat->gameObject().GetComponentInParent<RotateToCamera>())
            turn->up_offset_B = IsOwner ? 0.2f : 0.625f;
    }
    // The marker hangs under the render group when there is one, so it is hidden together with a
    // remote car's body.
    const TemplateBuilder* marker = (IsOwner ? minimapIndicatorMainRef : minimapIndicatorOthersRef).LoadAsset();
    if (!marker) return;
    GameObject& indicator = engine().CreateGameObject("MinimapIndicator", *group);
    (*marker)(indicator);
    indicator.transform().SetLocalPosition(Vector3::zero());
    indicator.transform().SetLocalRotation(Quaternion::identity());
    minimapIndicator = indicator;
}

void NetVehicleController::SetUpLayers()
{
    mRigidbody = p_car->GetComponent<Rigidbody>();
    // The model did not exist when OnNetworkSpawn added this suffix, so it is added here.
    p_car->SetName(p_car->name() + "_Player " + std::to_string(ownerClientId));
    NetCarLayers::SetCollisionRules(engine());
    p_car->transform().SetParent(nullptr, true);
    if (Rigidbody* body = mRigidbody.get()) {
        // Remote bodies are made dynamic here as well; CompleteCarSetUp freezes them again right
        // afterwards.
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
    }
}

void NetVehicleController::SetUpOwnerModel()
{
    UserConnectionData* data = ClientPayload::instance ? ClientPayload::instance->userConnectionData.get() : nullptr;
    // Without connection data the nickname and colour keep the values they had.
    if (data) {
        data->networkId = localClientId;
        engine().log().Info("[CLIENT] userName " + data->userName + " (" + std::to_string(data->userName.size()) + ")");
        mSync_playerNickName = data->userName;
        mSync_playerColor = data->userColor;
    }
    // Hides the whole label, not just its text, by switching off the parent.
    if (Text* nickname = playerNickNameLabel.get(); nickname && nickname->transform().parent())
        nickname->transform().parent()->gameObject().SetActive(false);
    if (Text* chat = chatLabel.get()) {
        if (RotateToCamera* turn = chat->gameObject().GetComponentInParent<RotateToCamera>()) {
            turn->scaleFactor = 1.0f;
            turn->min = 1.0f;
            turn->max = 0.15f;
        }
        // Stays hidden until EmojiSequence switches it on for the time of an emoji.
        if (Transform* parent = chat->transform().parent()) parent->gameObject().SetActive(false);
    }
    // Smooths the drawn motion between physics steps; only the owner's body gets this here.
    if (Rigidbody* body = mRigidbody.get()) body->SetInterpolation(RigidbodyInterpolation::Interpolate);
    if (ActionPhaseLogic* driver = ActionPhaseLogic::instance()) driver->PlayerCar = p_car;
}
