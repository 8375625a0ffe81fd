// platform/ui_shine.h: a band of light that sweeps across the image on its object (a new item's shine). The band
// crosses from before the image's edge to past the opposite one along travelDegrees (0: left to right, 90: bottom
// to top) in sweepSeconds of real time, rests for restSeconds, and starts again, while enabled and playing. The
// image's overlay items carry the band (OverlayItem::shineDistance), so every backend draws the same one.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

class ShineEffect final : public Component {
public:
    float location = 0.0f;      // 0..1: the band's centre, from its start before the image to its end past it
    float width = 0.25f;        // of the image's extent along the travel, 0..1
    float softness = 0.5f;      // 0: hard edges; 1: fades from the centre line to nothing at the band's edge
    float brightness = 0.6f;    // 0..1: how far the centre is lifted towards white
    float travelDegrees = 0.0f;
    float sweepSeconds = 1.0f;
    float restSeconds = 2.0f;
    bool playing = true;

    // A point's distance from the band's centre line, in half band widths (inside the band below 1), for the
    // point at (u, v) of the image (0..1 across, 0..1 up).
    float DistanceAt(Vector2 uv) const;
    // Showing now: enabled on an active object, with some brightness.
    bool isShowing() const;

protected:
    void Update() override;

private:
    float elapsed = 0.0f;
};
