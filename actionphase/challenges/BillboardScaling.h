// How the world's floating billboards follow the player: eased towards a scale set by the squared distance
// (near scale to far scale between the two distances) and shrunk away beyond a squared-distance limit.
#pragma once

struct BillboardScaling {
    float minScale = 0.5f;
    float maxScale = 1.5f;
    float sqrMinDistance = 25.0f;
    float sqrMaxDistance = 10000.0f;
    float limit = 13000.0f;   // squared metres, about 114 m
    float epsilon = 0.01f;
    float ratePerSecond = 5.0f;

    // The scale after one frame of `deltaTime` seconds at squared distance `sqrDistance` from `current`.
    float Next(float current, float sqrDistance, float deltaTime) const
    {
        float target = 0.0f;
        if (sqrDistance <= limit) {
            float t = 0.0f;
            if (sqrMinDistance != sqrMaxDistance) t = (sqrDistance - sqrMinDistance) / (sqrMaxDistance - sqrMinDistance);
            t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
            target = minScale + t * (maxScale - minScale);
        } else if (current == 0.0f || current <= epsilon) {
            return 0.0f;
        }
        float step = deltaTime * ratePerSecond;
        step = step < 0.0f ? 0.0f : step > 1.0f ? 1.0f : step;
        return current + step * (target - current);
    }
};
