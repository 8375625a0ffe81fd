/*
 * Ties a spawned network object to the game object that shows its car. RegisterClient gives the
 * layer a template that adds a link to each such object. On spawn the link builds the car, gives
 * its controller a role, a send function and receive handlers, and then starts it; on despawn it
 * cuts sending and destroys the parts. Both directions look their target up at call time, so a
 * call arriving after either side is gone is dropped.
 */
#include "multiplayer/car/NetVehicleLink.h"

#include "frame/templates/IndirectReference_GameObject.h"
#include "multiplayer/car/NetCarMessages.h"
#include "multiplayer/car/NetCarServerRole.h"
#include "multiplayer/car/NetVehicleController.h"
#include "multiplayer/match/MultiplayerSettings.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/ui_text.h"

namespace {
// Only the ids listed here get a handler in OnNetworkSpawn, so a new client call must be added to
// reach the controller.
constexpr std::uint32_t kNetVehicleLinkClientCalls[] = {
    NetCarCall::SetSyncVars_ClientRpc,        NetCarCall::Send_Connection_Info_ClientRpc,
    NetCarCall::UpdateVehicle_ClientRpc_Short, NetCarCall::UpdateVehicle_ClientRpc_Full,
    NetCarCall::DoRespawn_ClientRpc,          NetCarCall::PauseRigidbody_ClientRpc,
    NetCarCall::SendChatEmoji_ClientRpc,
};

// Destroys the label's parent, and the label with it; an unset label or one without a parent is
// left alone.
void NetVehicleLinkDestroyParentOf(Engine& engine, const Ref<Text>& label)
{
    Transform* parent = label ? label->transform().parent() : nullptr;
    if (parent) engine.Destroy(parent->gameObject());
}
}  // namespace

void NetVehicleLink::RegisterClient(NetObjects& layer, Engine& engine)
{
    // The engine is captured by reference and must outlive the registered template.
    layer.RegisterTemplate(NetCarServerRole::kTypeName, [&engine](NetObject& object) { object.AddBehaviour<NetVehicleLink>(engine); });
}

NetVehicleController* NetVehicleLink::controller() const { return car.get(); }

// The pack's car object carries the label, marker, spawn and ghost references; a bare one stands in without it.
void NetVehicleLink::OnNetworkSpawn()
{
    IndirectReference_GameObject reference{MultiplayerSettings::kPack, NetCarServerRole::kTypeName};
    GameObject& object = engine.CreateGameObject(NetCarServerRole::kTypeName);
    if (const TemplateBuilder* builder = reference.LoadAsset()) (*builder)(object);
    NetVehicleController* controller = object.GetComponent<NetVehicleController>();
    // The template may already have added a controller; a second one would split the car's state.
    if (!controller) controller = &object.AddComponent<NetVehicleController>();
    engine.DontDestroyOnLoad(object);
    car = controller;
    NetObject& net = netObject();
    controller->IsOwner = net.IsOwner();
    controller->ownerClientId = net.OwnerClientId();
    controller->localClientId = net.layer().LocalClientId();
    // By id: the layer may drop the object before the car's last call.
    controller->sendServerRpc = [&layer = net.layer(), id = net.id()](std::uint32_t callId, ByteView payload) {
        NetObject* object = layer.Find(id);
        return object && object->SendServerRpc(callId, payload);
    };
    for (const std::uint32_t callId : kNetVehicleLinkClientCalls) {
        net.OnRpc(callId, [this, callId](NetClientId, ByteView payload) {
            if (NetVehicleController* target = car.get()) target->OnClientRpc(callId, payload);
        });
    }
    // Runs last, so the controller starts with its role, ids, send function and handlers in place.
    controller->OnNetworkSpawn();
}

void NetVehicleLink::OnNetworkDespawn()
{
    NetVehicleController* controller = car.get();
    if (!controller) return;
    controller->sendServerRpc = nullptr;
    if (controller->p_car) engine.Destroy(*controller->p_car);
    NetVehicleLinkDestroyParentOf(engine, controller->playerNickNameLabel);
    NetVehicleLinkDestroyParentOf(engine, controller->chatLabel);
    if (controller->renderGroup) engine.Destroy(*controller->renderGroup);
    // Goes last, because the references to the model, labels and render group are read from this
    // object's controller.
    engine.Destroy(controller->gameObject());
    car = nullptr;
}
