/*
 * Tells a network layer how to build each shared object of an online match, by type name.
 * RegisterServer and RegisterClient both start with the same RegisterCalls and then register the
 * same five names, so an object spawned on the server has a template on the client. They differ in
 * the behaviours attached: the server's take the shared context, the client's do not.
 */
#include "multiplayer/match/OnlineTemplates.h"

#include "multiplayer/car/DummyCreator.h"
#include "multiplayer/car/NetCarServerRole.h"
#include "multiplayer/car/NetDayNightManagerHD.h"
#include "multiplayer/match/NetMinigames.h"
#include "multiplayer/match/NetServerInfo.h"
#include "multiplayer/match/OnlineServerContext.h"

namespace {
// Used for both roles, so each side declares the same variable, starting at Day.
void OnlineTemplatesDayNight(NetObject& object)
{
    NetDayNightManagerHD& dayNight = object.AddBehaviour<NetDayNightManagerHD>();
    dayNight.syncTimeState = object.DeclareVariable(static_cast<std::int32_t>(DayNightManagerHD::DayNightState::Day));
}
}  // namespace

std::vector<std::string> OnlineTemplates::ServerPrefabs()
{
    // The car has a template but is not in this list, so it is not among the objects spawned at
    // server start.
    return {NetServerInfo::kTypeName, NetMinigames::kTypeName, NetDayNightManagerHD::kTypeName, DummyCreator::kTypeName};
}

void OnlineTemplates::RegisterCalls(NetObjects& layer)
{
    NetCarServerRole::RegisterCalls(layer);
    NetServerInfo::RegisterCalls(layer);
    DummyCreator::RegisterCalls(layer);
}

void OnlineTemplates::RegisterServer(NetObjects& layer, OnlineServerContext& context)
{
    RegisterCalls(layer);
    // The template holds a reference to the context, which must therefore outlive the layer's use
    // of it.
    layer.RegisterTemplate(NetCarServerRole::kTypeName,
                           [&context](NetObject& car) { car.AddBehaviour<NetCarServerRole>(context); });
    layer.RegisterTemplate(NetServerInfo::kTypeName, [&context](NetObject& object) {
        // The code is copied when the object is built; the context must hold it by then, as a
        // later change does not reach this object.
        object.AddBehaviour<NetServerInfo>().serverCode = context.serverCode;
    });
    layer.RegisterTemplate(NetMinigames::kTypeName, [](NetObject& object) { object.AddBehaviour<NetMinigames>(); });
    layer.RegisterTemplate(NetDayNightManagerHD::kTypeName, OnlineTemplatesDayNight);
    layer.RegisterTemplate(DummyCreator::kTypeName,
                           [&context](NetObject& object) { object.AddBehaviour<DummyCreator>(&context); });
}

void OnlineTemplates::RegisterClient(NetObjects& layer)
{
    RegisterCalls(layer);
    // Adds no behaviour, but keeps the car's type name known to the client's layer.
    layer.RegisterTemplate(NetCarServerRole::kTypeName, [](NetObject&) {});
    layer.RegisterTemplate(NetServerInfo::kTypeName, [](NetObject& object) { object.AddBehaviour<NetServerInfo>(); });
    layer.RegisterTemplate(NetMinigames::kTypeName, [](NetObject& object) { object.AddBehaviour<NetMinigames>(); });
    layer.RegisterTemplate(NetDayNightManagerHD::kTypeName, OnlineTemplatesDayNight);
    layer.RegisterTemplate(DummyCreator::kTypeName, [](NetObject& object) { object.AddBehaviour<DummyCreator>(); });
}
