#include "frontend/garagescene/CarDummyPhysics.h"

#include "platform/game_object.h"
#include "vehicle/visuals/ForceShadowPos.h"

void CarDummyPhysics::Awake()
{
    if (!shadow) shadow = GetComponentInChildren<ForceShadowPos>(true);
}

void CarDummyPhysics::SetCarShadow(ForceShadowPos* plane)
{
    shadow = plane;
}

void CarDummyPhysics::OnEnable()
{
    if (ForceShadowPos* plane = shadow.get()) plane->CarStatusOnEnable();
}

void CarDummyPhysics::OnDisable()
{
    if (ForceShadowPos* plane = shadow.get()) plane->CarStatusOnDisable();
}
