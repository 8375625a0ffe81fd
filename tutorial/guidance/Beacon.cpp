/*
 * Watches for the player's car at a place and keeps an on-screen marker pointing to it. Awake
 * finds or makes the marker and turns the sphere off; Setup moves the beacon to its target, arms
 * the sphere and hands the data to the marker. From then on OnTriggerEnter calls back and, with
 * autoDestroy, asks UIActionPhaseLogic to unregister the beacon.
 */
#include "tutorial/guidance/Beacon.h"

#include "actionphase/driving/PlayerTrigger.h"
#include "actionphase/hud/UIActionPhaseLogic.h"
#include "platform/engine.h"
#include "ui/widgets/ScreenBeacon.h"

void Beacon::Awake()
{
    if (!screenBeacon) {
        GameObject* marker = engine().Instantiate(kScreenBeaconResource);
        if (marker) screenBeacon = marker->GetComponent<ScreenBeacon>();
    }
    if (!trigger) trigger = GetComponent<SphereCollider>();
    if (trigger) trigger->SetEnabled(false);
}

GameObject* Beacon::GetTarget() { return data.target ? data.target.get() : &gameObject(); }

void Beacon::Setup(Callback onReached)
{
    callback = std::move(onReached);
    if (data.target) {
        // The position is taken once, here; the sphere does not follow a target that moves later.
        transform().SetPosition(data.target->transform().position());
    } else {
        // Without a target the beacon becomes its own, so the marker below gets data that names
        // one.
        data.target = &gameObject();
    }
    if (trigger) {
        trigger->SetRadius(data.radius);
        trigger->SetIsTrigger(true);
        trigger->SetEnabled(true);
    }
    if (screenBeacon) screenBeacon->Initialize(data);
}

void Beacon::Setup(const BeaconData& beaconData, Callback onReached)
{
    data = beaconData;
    Setup(std::move(onReached));
}

void Beacon::Toggle(bool on)
{
    if (!screenBeacon) return;
    screenBeacon->Toggle(on);
    if (on) {
        screenBeacon->AnimateBeacon(true);
    } else {
        screenBeacon->FinishAnimate();
    }
}

void Beacon::Animate(bool sonar)
{
    if (screenBeacon) screenBeacon->AnimateBeacon(sonar);
}

void Beacon::Deactivate()
{
    if (screenBeacon) screenBeacon->SetEnabled(false);
    // The callback goes with the marker, but the sphere is left as it is.
    callback = nullptr;
}

void Beacon::Destroy()
{
    callback = nullptr;
    // The marker may be an object of its own, which would outlive the beacon if it were not
    // destroyed too.
    if (screenBeacon) engine().Destroy(screenBeacon->gameObject());
    engine().Destroy(gameObject());
}

void Beacon::ToggleDistanceLabel(bool on)
{
    if (screenBeacon) screenBeacon->ToggleDistanceLabel(on);
}

void Beacon::OnEnable() { SetMarkerActive(true); }

void Beacon::OnDisable() { SetMarkerActive(false); }

void Beacon::SetMarkerActive(bool active)
{
    // A marker on the beacon's own object already shares its active state, so it is left alone.
    if (screenBeacon && &screenBeacon->gameObject() != &gameObject()) screenBeacon->gameObject().SetActive(active);
}

void Beacon::OnTriggerEnter(Collider& other)
{
    if (other.gameObject().layer() != playerLayer || !other.GetComponent<PlayerTrigger>()) return;
    // A copy is called because the callback may use Deactivate or Destroy, which clear the member
    // while it would still be running.
    const Callback reached = callback;
    if (reached) reached(this);
    if (!data.autoDestroy) return;
    if (UIActionPhaseLogic* logic = UIActionPhaseLogic::instance()) logic->UnRegisterBeacon(this, true);
}
