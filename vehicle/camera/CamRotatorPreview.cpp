/*
 * Copies the slider's value when told of a change and turns by it each update, scaled by frame
 * time.
 */
#include "vehicle/camera/CamRotatorPreview.h"

#include "platform/engine.h"
#include "platform/ui_widgets.h"

void CamRotatorPreview::OnSliderChanged()
{
    if (slider) speed = slider->value();
}

void CamRotatorPreview::Update()
{
    transform().Rotate(Vector3(0.0f, speed * engine().time().deltaTime(), 0.0f), true);
}
