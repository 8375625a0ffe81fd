/*
 * Moves a screen's veils between this object and the scene's camera anchors, and fades them. A
 * SetUp call finds the anchor and stores it; the matching Reset uses that stored anchor, so it has
 * to come after. Front and back veils share the same three helpers.
 */
#include "ui/animation/VeilActivation.h"

#include "platform/engine.h"

void VeilActivation::PlaceAt(QX_Veil* veil, Veil_CameraPosition* anchor)
{
    if (!veil || !anchor) return;
    Transform& transform = veil->transform();
    // Parenting comes first because the local values set below are relative to the new parent;
    // zero offset, no rotation and unit scale put the veil exactly on the anchor.
    transform.SetParent(&anchor->transform(), false);
    transform.SetLocalPosition(Vector3::zero());
    transform.SetLocalRotation(Quaternion::identity());
    transform.SetLocalScale(Vector3::one());
    veil->gameObject().SetActive(true);
    anchor->SetUpCamera(true);
}

void VeilActivation::SetUpFrontVeil()
{
    _frontVeilPosition = engine().FindObjectOfType<VeilFront_CameraPosition>();
    PlaceAt(FrontVeil.get(), _frontVeilPosition.get());
}

void VeilActivation::SetUpBackVeil()
{
    _backVeilPosition = engine().FindObjectOfType<VeilBack_CameraPosition>();
    PlaceAt(BackVeil.get(), _backVeilPosition.get());
}

// Without a veil nothing is animated and onCompletion is not called.
void VeilActivation::Animate(QX_Veil* veil, bool fadeIn, std::function<void()> onCompletion) const
{
    if (veil) veil->AnimateTransparency(fadeIn, fadeTime, cornerMoveTime, std::move(onCompletion));
}

void VeilActivation::AnimateFrontVeilTransparency(bool fadeIn, std::function<void()> onCompletion)
{
    Animate(FrontVeil.get(), fadeIn, std::move(onCompletion));
}

void VeilActivation::AnimateBackVeilTransparency(bool fadeIn, std::function<void()> onCompletion)
{
    Animate(BackVeil.get(), fadeIn, std::move(onCompletion));
}

void VeilActivation::Reset(QX_Veil* veil, Veil_CameraPosition* anchor)
{
    if (!veil) return;
    // Happens even when no anchor was found, and keeps the veil's place in the world; only the
    // hiding below depends on the anchor.
    veil->transform().SetParent(&transform(), true);
    if (!anchor) return;
    veil->gameObject().SetActive(false);
    anchor->SetUpCamera(true);
}

void VeilActivation::ResetFrontVeil()
{
    Reset(FrontVeil.get(), _frontVeilPosition.get());
}

void VeilActivation::ResetBackVeil()
{
    Reset(BackVeil.get(), _backVeilPosition.get());
}

void VeilActivation::SetFrontVeilParams(bool active)
{
    if (FrontVeil) FrontVeil->gameObject().SetActive(active);
}

void VeilActivation::SetBackVeilParams(bool active)
{
    if (BackVeil) BackVeil->gameObject().SetActive(active);
}
