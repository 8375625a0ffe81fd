// A soft mask for a scroll view: the mask area's rectangle in canvas space becomes the "_AlphaMask" texture
// scale of the view's materials, computed once when the component starts. The offset is computed beside it;
// the materials keep their own texture offset.
#pragma once

#include <memory>
#include <vector>

#include "platform/canvas.h"
#include "platform/component.h"
#include "platform/material.h"
#include "platform/math.h"
#include "platform/rect_transform.h"
#include "platform/ui_graphics.h"

class ScrollMask : public Component {
public:
    static constexpr const char* kAlphaMask = "_AlphaMask";

    void SetMask();

    std::shared_ptr<Material> mat;
    std::vector<std::shared_ptr<Material>> other_mats;
    std::vector<Ref<Graphic>> other_sprites;
    Ref<Canvas> cachedCanvas;
    Ref<RectTransform> cachedCanvasTransform;
    Vector3 m_WorldCorners[4];
    Vector3 m_CanvasCorners[4];
    Ref<RectTransform> MaskArea;
    Vector2 maskOffset{0.0f, 0.0f};
    Vector2 maskScale{1.0f, 1.0f};

protected:
    void Start() override;
};
