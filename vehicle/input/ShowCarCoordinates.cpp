/*
 * Writes the driven car's position into a text label every frame. The car reference is read on
 * enabling and then kept current by the NewCarInput event, so Update does no lookup of its own.
 */
#include "vehicle/input/ShowCarCoordinates.h"

#include <cstdio>

#include "actionphase/driving/ActionPhaseLogic.h"
#include "frame/ManagerDebug.h"
#include "platform/transform.h"
#include "platform/ui_text.h"
#include "vehicle/input/ZAV_CarInput.h"

void ShowCarCoordinates::Awake()
{
    if (!ManagerDebug::IsDebugModuleActived(DebugFeatures::Coordinates)) {
        gameObject().SetActive(false);
        return;
    }
    if (!mText) mText = GetComponent<Text>();
}

void ShowCarCoordinates::OnEnable()
{
    // Picks up a car that was already current before the subscription below.
    if (ActionPhaseLogic* logic = ActionPhaseLogic::instance()) _carInput = logic->currentCarInput;
    ActionPhaseLogic::NewCarInput.Add(this, &ShowCarCoordinates::CarInputChange);
}

void ShowCarCoordinates::OnDisable()
{
    ActionPhaseLogic::NewCarInput.Remove(this, &ShowCarCoordinates::CarInputChange);
}

void ShowCarCoordinates::CarInputChange(ZAV_CarInput* input)
{
    _carInput = input;
}

std::string ShowCarCoordinates::Format(Vector3 position)
{
    // A float can print about 40 digits, so three could exceed the buffer; snprintf then cuts the
    // text to 95 characters and still terminates it.
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", static_cast<double>(position.x),
                  static_cast<double>(position.y), static_cast<double>(position.z));
    return text;
}

void ShowCarCoordinates::Update()
{
    if (!_carInput || !mText) return;
    mText->SetText(Format(_carInput->transform().position()));
}
