// A spawner that paints its far model and its prop with one palette entry, picked once per activation
// (parked cars).
#pragma once

#include <vector>

#include "platform/color.h"
#include "world/props/PropSpawner.h"

class VertexPropPainter;

class PropSpawnerVertexPropPainter : public PropSpawner {
public:
    std::vector<Color> PropColors;
    Ref<VertexPropPainter> paintParkedCar_LOD3;
    Ref<VertexPropPainter> paintParkedCar_LOD0;
    bool AutoPaint = true;
    bool alreadyPainted = false;
    int colorID = 0;
    Color selectedColor = Color::white();
    int colorindex = 0;

    void PaintLOD0() override;
    void PaintLOD3() override;

protected:
    void OnEnable() override;
};

class PropSpawnerTrafficCarParked : public PropSpawnerVertexPropPainter {};
