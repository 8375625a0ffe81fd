/*
 * Looks for the camera to follow only once, at start and from the parent upwards, so the object's
 * own camera is never picked by that search; each frame then copies the field of view.
 */
#include "ui/animation/Veil_FOV.h"

#include "platform/engine.h"

void Veil_FOV::Start()
{
    if (!refCamera) {
        for (Transform* above = transform().parent(); above && !refCamera; above = above->parent()) {
            refCamera = above->gameObject().GetComponent<Camera>();
        }
    }
    veilCamera = GetComponent<Camera>();
}

void Veil_FOV::Update()
{
    if (refCamera && veilCamera) veilCamera->SetFieldOfView(refCamera->fieldOfView());
}
