/*
 * Spins by speed times frame time: 500 over 0.02 s turns 10 degrees.
 */
#include "vehicle/visuals/WarningLight.h"

#include "platform/engine.h"
#include "platform/transform.h"

void WarningLight::Update()
{
    transform().Rotate(Vector3(0.0f, speed * engine().time().deltaTime(), 0.0f), true);
}
