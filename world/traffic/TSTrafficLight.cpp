/*
 * Runs one traffic light as a routine that steps through a list of phases and writes each phase
 * into the road graph. Start finds the manager, hides the lamps and starts PlayLights, which calls
 * Show and Apply for a phase, waits its lightTime and then calls Hide. Apply hands the phase to
 * ChangeReservation for each listed road point, so the rest of the traffic code sees the light
 * through reservation ids and connector flags. Without phases or a manager the routine does not
 * start.
 */
#include "world/traffic/TSTrafficLight.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/renderer.h"
#include "world/traffic/TSMainManager.h"

void TSTrafficLight::Start()
{
    trafficLightID = GetInstanceID();
    if (!manager) manager = engine().FindObjectOfType<TSMainManager>();
    weHaveManager = manager != nullptr;
    // PlayLights hides just the phase it has shown, so a lamp left on here would stay lit until
    // its own turn ended.
    for (std::optional<TSLight>& phase : lights) {
        if (phase) Hide(*phase);
    }
    if (!lights.empty() && weHaveManager) StartRoutine(PlayLights());
    RegisterIntoLanes();
}

void TSTrafficLight::RegisterIntoLanes()
{
    if (!manager) return;
    for (const TSPointReference& reference : pointsNormalLight) {
        if (reference.lane < 0 || reference.lane >= static_cast<int>(manager->lanes.size())) continue;
        // A lane keeps a single light, so when two lights list points on the same lane the one
        // that registers last stays.
        manager->lanes[std::size_t(reference.lane)].trafficLight = this;
    }
}

// The pair ID 0 and lID -1 releases a point; other values hold it under ID. Points on a connector
// also update the connector's own flag.
void TSTrafficLight::ChangeReservation(const TSPointReference& reference, int ID, int lID)
{
    TSPoints* point = manager ? manager->Point(reference.lane, reference.connector, reference.point) : nullptr;
    if (!point) return;
    point->reservationID = ID;
    if (reference.connector == -1) return;   // a car holding a lane point keeps its record
    TSLaneConnector* connector = manager->Connector(reference.lane, reference.connector);
    connector->remainingGreenLightTime = -1.0f;
    if (ID == 0 && lID == -1) {
        connector->connectorReservedByTrafficLight = false;
        return;
    }
    connector->connectorReservedByTrafficLight = true;
    point->carwhoReserved = nullptr;
}

// The phase at lightToPlay, skipping lost entries; none when a whole pass finds no phase, so that a light whose
// phases are all gone waits a frame instead of spinning inside it.
TSTrafficLight::TSLight* TSTrafficLight::NextPresentPhase()
{
    const int count = static_cast<int>(lights.size());
    for (int tries = 0; tries < count; ++tries) {
        // The wrap is done on reading, not on incrementing, so the index also recovers when the
        // list has become shorter during a wait.
        if (lightToPlay >= count || lightToPlay < 0) lightToPlay = 0;
        if (lights[std::size_t(lightToPlay)]) return &*lights[std::size_t(lightToPlay)];
        ++lightToPlay;
    }
    return nullptr;
}

Routine TSTrafficLight::PlayLights()
{
    for (;;) {
        TSLight* phase = NextPresentPhase();
        if (!phase) {
            co_await NextFrame{};
            continue;
        }
        Show(*phase);
        Apply(phase->lightType);
        // phase points into lights and may dangle once the list changes, so after this wait the
        // entry is looked up again by index.
        co_await WaitForSeconds{phase->lightTime};
        // The list may have changed during the wait; hide what is there now.
        if (lightToPlay < static_cast<int>(lights.size()) && lights[std::size_t(lightToPlay)]) {
            Hide(*lights[std::size_t(lightToPlay)]);
        }
        ++lightToPlay;
    }
}

void TSTrafficLight::Apply(LightType type)
{
    const bool hold = type == LightType::Red || (type == LightType::Yellow && yellowLightsStopTraffic);
    // NoLights, and yellow when it does not stop traffic, leave the points as the previous phase
    // set them: still free after green, still held after red.
    if (type != LightType::Green && !hold) return;
    for (const TSPointReference& reference : pointsNormalLight) {
        if (hold) ChangeReservation(reference, trafficLightID, trafficLightID);
        else ChangeReservation(reference, 0, -1);
    }
}

void TSTrafficLight::Show(TSLight& phase)
{
    // A lamp is either a renderer switched on and off or a shared renderer whose texture is
    // swapped. Hide does not undo the texture; it stays until another Show replaces it.
    if (phase.enableDisableRenderer && phase.lightMeshRenderer) {
        phase.lightMeshRenderer->SetEnabled(true);
    } else if (phase.lightMeshRenderer) {
        if (std::shared_ptr<Material> material = phase.lightMeshRenderer->material()) {
            material->SetTexture(phase.shaderTexturePropertyName, phase.lightTexture);
        }
    }
    if (phase.lightGameObject) phase.lightGameObject->SetActive(true);
}

void TSTrafficLight::Hide(TSLight& phase)
{
    if (phase.enableDisableRenderer && phase.lightMeshRenderer) phase.lightMeshRenderer->SetEnabled(false);
    if (phase.lightGameObject) phase.lightGameObject->SetActive(false);
}

Routine TSTrafficLight::UpdateRemaningGreenLightTime(std::vector<TSPointReference> point, float time)
{
    auto connectors = [&] {
        std::vector<TSLaneConnector*> found;
        for (const TSPointReference& reference : point) {
            if (TSLaneConnector* connector = manager ? manager->Connector(reference.lane, reference.connector) : nullptr) {
                found.push_back(connector);
            }
        }
        return found;
    };
    const std::vector<TSLaneConnector*> listed = connectors();
    for (TSLaneConnector* connector : listed) connector->remainingGreenLightTime = time;
    // The first connector decides when the countdown ends. With time 1 and frames of 0.4 s, a
    // connector listed once goes 0.6, 0.2, -0.2, so it finishes at or just below 0.
    while (!listed.empty() && listed.front()->remainingGreenLightTime > 0.0f) {
        co_await NextFrame{};
        for (TSLaneConnector* connector : listed) connector->remainingGreenLightTime -= engine().time().deltaTime();
    }
}
