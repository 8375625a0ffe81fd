/*
 * Reports the player's car to its ZAV_CarShadow on entering and leaving this trigger. Each leave
 * clears isInside, so an exit followed by a disable is reported once.
 */
#include "vehicle/visuals/ZAV_CarShadowLight.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/driving/PlayerTrigger.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "vehicle/visuals/ZAV_CarShadow.h"

void ZAV_CarShadowLight::Start()
{
    // An unknown layer name gives a negative number; playerLayer then keeps its preset value.
    if (const int named = engine().layers().NameToLayer("Player"); named >= 0) playerLayer = named;
    gameObject().SetLayer(ActionPhaseLogic::detectPlayerLayer);
}

bool ZAV_CarShadowLight::IsPlayer(const Collider& other) const
{
    return other.gameObject().layer() == playerLayer && other.GetComponent<PlayerTrigger>() != nullptr;
}

void ZAV_CarShadowLight::OnTriggerEnter(Collider& other)
{
    if (!IsPlayer(other)) return;
    isInside = true;
    // Kept because OnDisable receives no collider from which to find the car.
    if (!carShadowLight) carShadowLight = other.GetComponentInParent<ZAV_CarShadow>();
    if (ZAV_CarShadow* shadow = carShadowLight.get()) shadow->LightTriggerEnter(true, forceLight);
}

void ZAV_CarShadowLight::OnTriggerExit(Collider& other)
{
    if (!IsPlayer(other) || !isInside) return;
    isInside = false;
    if (ZAV_CarShadow* shadow = other.GetComponentInParent<ZAV_CarShadow>()) shadow->LightTriggerEnter(false, false);
}

void ZAV_CarShadowLight::OnDisable()
{
    ZAV_CarShadow* shadow = carShadowLight.get();
    // Disabling the zone around the car sends the leave here, so the car's zone count does not
    // stay raised.
    if (!isInside || !shadow) return;
    isInside = false;
    shadow->LightTriggerEnter(false, false);
}
