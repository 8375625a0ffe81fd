// One hand-tuned layout of a rect transform, for one screen aspect ratio (width / height).
#pragma once

#include "ui/widgets/Vector2Serializable.h"

struct RectTransformByAspectRatio {
    float aspect = 0.0f;
    Vector2Serializable anchoredPosition;
    Vector2Serializable anchorMax;
    Vector2Serializable anchorMin;
    Vector2Serializable sizeDelta;
};
