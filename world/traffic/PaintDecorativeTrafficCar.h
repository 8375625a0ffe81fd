// A car that stands in the world without driving, painted like the traffic: a random colour of TrafficColors
// in the vertex colours of its painted parts' own mesh copies, the first time it becomes active.
#pragma once

#include <vector>

#include "platform/color.h"
#include "platform/component.h"

class MeshRenderer;

class PaintDecorativeTrafficCar : public Component {
public:
    std::vector<Color> TrafficColors;
    std::vector<MeshRenderer*> carPartsToPaint;
    Color currentColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool AutoPaint = true;
    bool alreadyPainted = false;
    int currentColorID = -1;
    int colorindex = 0;

    void ApplyPaintToCarBody();
    // Paints with `selectedColor` unless `colorID` is the one already applied.
    void PaintManualy(Color selectedColor, int colorID);
    // Steps through TrafficColors on the shared meshes: every car using them changes.
    void DebugPaintColor();

protected:
    void OnEnable() override;

private:
    void Paint(Color colour, bool shared);
};
