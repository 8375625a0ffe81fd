/*
 * Paints the image once with the picker's current colour at start, then again whenever the picker
 * reports a change, until the component is destroyed and unsubscribes.
 */
#include "customization/workshop/DebugColor.h"

#include "platform/engine.h"

void DebugColor::Start()
{
    colorPicker = engine().FindObjectOfType<ZAV_ColorPicker>();
    mImage = GetComponent<Image>();
    if (!colorPicker) return;
    OnValueChanged(colorPicker->GetCurrentColor());
    colorPicker->OnValueChanged.Add(this, &DebugColor::OnValueChanged);
}

void DebugColor::OnDestroy()
{
    if (colorPicker) colorPicker->OnValueChanged.Remove(this, &DebugColor::OnValueChanged);
}

void DebugColor::OnValueChanged(Color newColor)
{
    if (mImage) mImage->SetColor(newColor);
}
