/*
 * Adds a small turn each visible frame, scaled by frame time: the default speed of 10 degrees per
 * second makes a full turn in 36 seconds of being seen.
 */
#include "world/props/AnimYaw.h"

#include "platform/engine.h"
#include "platform/renderer.h"
#include "platform/transform.h"

void AnimYaw::Start()
{
    mRenderer = GetComponent<Renderer>();
}

void AnimYaw::Update()
{
    const Renderer* renderer = mRenderer.get();
    // An object with no renderer of its own never turns.
    if (!renderer || !renderer->isVisible()) return;
    transform().SetLocalRotation(transform().localRotation() * Quaternion::Euler(0.0f, speed * engine().time().deltaTime(), 0.0f));
}
