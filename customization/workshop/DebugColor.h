// Shows the colour picker's colour on an image, for trying colours out.
#pragma once

#include "customization/workshop/ZAV_ColorPicker.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui_graphics.h"

class DebugColor : public Component {
public:
    void OnValueChanged(Color newColor);

    Ref<ZAV_ColorPicker> colorPicker;
    Ref<Image> mImage;

protected:
    void Start() override;
    void OnDestroy() override;
};
