// One line of a radar run's result: the trap's name and the speed it measured, in the player's speed unit
// ("123KM/H" or "76MPH").
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/object.h"

class Text;

class UIRadarResult : public Component {
public:
    void Init(const std::string& name, float speed);

    std::string radar_name;
    float speed = 0.0f;   // m/s, as the trap recorded it
    Ref<Text> radarName;
    Ref<Text> radarSpeed;
};
