// A touch colour picker drawn as a generated field, 8r wide and 10r high in texture pixels (r = resolution): a grey
// strip at the bottom (black to white, left to right), above it a band from black up to each column's full hue,
// and on top a band from the full hue up to white. A tap or a drag picks the colour under the pointer, clamped to
// the field, and raises OnValueChanged.
#pragma once

#include <memory>

#include "platform/color.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/ui_events.h"
#include "platform/ui_graphics.h"

class Texture2D;

class ZAV_ColorPicker : public Component, public IDragHandler, public IPointerClickHandler {
public:
    struct HSV {
        float h = 0.0f, s = 0.0f, v = 0.0f;
    };

    void CreateSprite();
    void Init();
    // The hue, saturation and value at a point of the field, in texture pixels.
    HSV CalculateHSV(float x, float y) const;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void ChangeColor(Vector2 texturePos);
    Color GetCurrentColor() const { return currentColor; }

    Ref<Image> image;
    Ref<Image> crossHair;
    Color currentColor = Color::white();
    Event<Color> OnValueChanged;
    int resolution = 1;
    std::shared_ptr<Texture2D> colorTex;

protected:
    void Awake() override;
    void Start() override;

private:
    void Pick(const PointerEventData& eventData);
};
