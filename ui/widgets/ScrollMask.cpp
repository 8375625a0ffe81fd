/*
 * Start takes the mask area and canvas from its own object where they are not assigned, then
 * SetMask measures the area's corners and writes one scale into mat, other_mats and the materials
 * of other_sprites. Nothing here measures again, so a later move or resize needs another SetMask
 * call.
 */
#include "ui/widgets/ScrollMask.h"

#include "platform/transform.h"

#include <cmath>

void ScrollMask::Start()
{
    if (!MaskArea) MaskArea = GetComponent<RectTransform>();
    if (!cachedCanvas || !cachedCanvasTransform) {
        cachedCanvas = GetComponent<Canvas>();
        cachedCanvasTransform = cachedCanvas ? cachedCanvas->GetComponent<RectTransform>() : nullptr;
    }
    SetMask();
}

void ScrollMask::SetMask()
{
    if (!MaskArea || !cachedCanvasTransform) return;
    MaskArea->GetWorldCorners(m_WorldCorners);
    for (int i = 0; i < 4; ++i) m_CanvasCorners[i] = cachedCanvasTransform->transform().InverseTransformPoint(m_WorldCorners[i]);
    const Vector2 low{std::fmin(m_CanvasCorners[0].x, m_CanvasCorners[2].x), std::fmin(m_CanvasCorners[0].y, m_CanvasCorners[2].y)};
    const float width = std::fabs(m_CanvasCorners[2].x - m_CanvasCorners[0].x);
    const float height = std::fabs(m_CanvasCorners[2].y - m_CanvasCorners[0].y);
    // A flat rectangle would make the reciprocals below infinite, so the earlier scale is kept.
    if (width <= 0.0f || height <= 0.0f) return;
    maskScale = {1.0f / width, 1.0f / height};
    // An area 400 wide with its left edge at -200 gives scale 0.0025 and offset 0.5, which maps x
    // from -200..200 to 0..1.
    maskOffset = {-low.x * maskScale.x, -low.y * maskScale.y};
    if (mat) mat->SetTextureScale(kAlphaMask, maskScale);
    for (const std::shared_ptr<Material>& other : other_mats) {
        if (other) other->SetTextureScale(kAlphaMask, maskScale);
    }
    for (const Ref<Graphic>& sprite : other_sprites) {
        if (sprite && sprite->material()) sprite->material()->SetTextureScale(kAlphaMask, maskScale);
    }
}
