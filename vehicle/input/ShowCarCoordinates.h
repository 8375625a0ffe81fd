// A developer label with the driven car's world position, "(x, y, z)" to one decimal. It shows only in a
// developer build with the Coordinates feature on; otherwise its object stays inactive.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"

class Text;
class ZAV_CarInput;

class ShowCarCoordinates : public Component {
public:
    Ref<Text> mText;
    Ref<ZAV_CarInput> _carInput;

    void CarInputChange(ZAV_CarInput* input);
    static std::string Format(Vector3 position);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};
