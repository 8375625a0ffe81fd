/*
 * Keeps one marker plane on a glass target: placing it copies the target's position once, and
 * toggling it also sets the broken state to the opposite.
 */
#include "tutorial/missions/Mission04Glass.h"

#include "platform/game_object.h"
#include "platform/renderer.h"
#include "platform/transform.h"

namespace ZUNO::FTUE {

void Mission04Glass::SetUIPlane(GameObject* plane)
{
    uiPlane = plane;
    if (plane) plane->transform().SetPosition(transform().position());
}

void Mission04Glass::ToggleUIPlane(bool toggle)
{
    if (!uiPlane) return;
    if (Renderer* renderer = uiPlane->GetComponent<Renderer>()) renderer->SetEnabled(toggle);
    crashed = !toggle;
}

}  // namespace ZUNO::FTUE
