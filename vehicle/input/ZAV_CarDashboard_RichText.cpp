/*
 * Shows the speed as three separately coloured digit labels, together with gear and odometer.
 * OnEnable registers for car changes and writes the units, Start forces the first speed, and
 * Update repeats the writers. UpdateUnits also raises flagFromSettings, which the next successful
 * WriteOdometer consumes; as OnEnable calls it, the first odometer text comes about this way too.
 */
#include "vehicle/input/ZAV_CarDashboard_RichText.h"

#include <cstdio>

#include "actionphase/driving/ActionPhaseLogic.h"
#include "frame/Conversor.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "vehicle/input/DashboardReadout.h"
#include "vehicle/input/ZAV_CarInput_Quillons.h"

using DAREdovu::Utils::Conversor;

void ZAV_CarDashboard_RichText::CarInputChange(ZAV_CarInput* input)
{
    // Any other kind of car input becomes null here; WriteGear then returns early and leaves its
    // text as it was.
    _carInput = dynamic_cast<ZAV_CarInput_Quillons*>(input);
}

void ZAV_CarDashboard_RichText::OnEnable()
{
    DashboardReadout::Listen(this);
    UpdateUnits();
}

void ZAV_CarDashboard_RichText::OnDisable()
{
    DashboardReadout::StopListening(this);
}

void ZAV_CarDashboard_RichText::Start()
{
    managerPlayerData = ManagerPlayerData::instance();
    playerInfo = DashboardReadout::PlayerRecord();
    WriteSpeed(true);
    // The label keeps this text until WriteGear reads a gear other than the initial 0.
    if (Text* label = gearLabel.get()) label->SetText(gear);
}

void ZAV_CarDashboard_RichText::Update()
{
    WriteSpeed(false);
    WriteGear();
    if (updateDistance) WriteOdometer();
}

void ZAV_CarDashboard_RichText::WriteSpeed(bool force)
{
    currentSpeed = DashboardReadout::ShownSpeed(_carInput.get());
    if (!force && currentSpeed == lastSpeed) return;
    lastSpeed = currentSpeed;
    const int s = currentSpeed;
    // A speed of 247 gives ones 7, tens 4 and hundreds 2. The limit of 1000 keeps a fourth digit
    // from being silently dropped, as 1234 would otherwise read 234.
    index1 = s < 1000 ? s % 10 : 0;
    index2 = s < 1000 ? (s / 10) % 10 : 0;
    index3 = s < 1000 ? (s / 100) % 10 : 0;
    // Dimming tests the whole speed, not the digit: 47 dims only the hundreds, 105 keeps its
    // middle zero bright, and 0 dims all three labels.
    const struct { Text* label; int digit; bool dimmed; } digits[] = {
        {speedLabel_KM_1.get(), index1, s == 0},
        {speedLabel_KM_2.get(), index2, s < 10},
        {speedLabel_KM_3.get(), index3, s < 100},
    };
    for (const auto& digit : digits) {
        if (!digit.label) continue;
        digit.label->SetText(numbers[static_cast<std::size_t>(digit.digit)]);
        digit.label->SetColor(digit.dimmed ? DisabledColor : BaseColor);
    }
}

void ZAV_CarDashboard_RichText::WriteGear()
{
    ZAV_CarInput_Quillons* input = _carInput.get();
    if (!input) return;
    currentGear = input->Get_CurrentGear();
    if (currentGear == lastGear) return;
    lastGear = currentGear;
    gear = DashboardReadout::GearText(currentGear, DashboardReadout::IsElectric(input));
    if (Text* label = gearLabel.get()) label->SetText(gear);
}

void ZAV_CarDashboard_RichText::WriteOdometer()
{
    if (!playerInfo) playerInfo = DashboardReadout::PlayerRecord();
    if (!playerInfo) return;
    currentDistance = playerInfo->totalMetersDriven();
    // A change of units alters the number even when the car has not moved, so the flag bypasses
    // the 10 m step.
    if (currentDistance <= lastDistance + kOdometerStep && !flagFromSettings) return;
    // Cleared only once a player record exists, so a request raised earlier waits for it.
    flagFromSettings = false;
    lastDistance = currentDistance;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", Conversor::FromMettersTotUnit(currentDistance));
    distanceString = text;
    if (Text* label = odometerLabel.get()) label->SetText(distanceString);
}

void ZAV_CarDashboard_RichText::UpdateUnits()
{
    if (Text* label = odometerUnitLabel.get()) label->SetText(Conversor::GetDistanceUnitBySystem());
    if (Text* label = speedUnitLabel.get()) label->SetText(Conversor::GetSpeedUnitBySystem());
    flagFromSettings = true;
}
