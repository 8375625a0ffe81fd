/*
 * Keeps the speed, gear, rpm and odometer widgets in step with the car input and the player
 * record. OnEnable registers through DashboardReadout and writes the unit labels, Start fills in
 * the first values, and Update then runs the four writers each frame. Speed, gear and odometer are
 * compared with the last value shown before their label is touched, while the rpm bar is set every
 * time.
 */
#include "vehicle/input/ZAV_CarDashboard.h"

#include <cstdio>

#include "actionphase/driving/ActionPhaseLogic.h"
#include "frame/Conversor.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "vehicle/input/DashboardReadout.h"
#include "vehicle/input/ZAV_CarInput.h"

using DAREdovu::Utils::Conversor;

void ZAV_CarDashboard::OnEnable()
{
    DashboardReadout::Listen(this);
    UpdateUnits();
}

void ZAV_CarDashboard::OnDisable()
{
    DashboardReadout::StopListening(this);
}

void ZAV_CarDashboard::Start()
{
    managerPlayerData = ManagerPlayerData::instance();
    playerInfo = DashboardReadout::PlayerRecord();
    currentSpeed = DashboardReadout::ShownSpeed(_carInput.get());
    // Start writes the label itself, so lastSpeed must agree with it for WriteSpeed to detect the
    // next change.
    lastSpeed = currentSpeed;
    if (Text* label = speedLabel.get()) label->SetText(std::to_string(currentSpeed));
    // lastGear starts at 0, so this initial text stays until a gear other than 0 is read.
    if (Text* label = gearLabel.get()) label->SetText(gear);
    WriteRpm();
    WriteOdometer(true);
}

void ZAV_CarDashboard::Update()
{
    WriteSpeed();
    WriteGear();
    WriteRpm();
    WriteOdometer(false);
}

void ZAV_CarDashboard::WriteSpeed()
{
    currentSpeed = DashboardReadout::ShownSpeed(_carInput.get());
    if (currentSpeed == lastSpeed) return;
    lastSpeed = currentSpeed;
    if (Text* label = speedLabel.get()) label->SetText(std::to_string(currentSpeed));
}

void ZAV_CarDashboard::WriteGear()
{
    ZAV_CarInput* input = _carInput.get();
    if (!input) return;
    currentGear = input->Get_CurrentGear();
    if (currentGear == lastGear) return;
    lastGear = currentGear;
    gear = DashboardReadout::GearText(currentGear, false);
    if (Text* label = gearLabel.get()) label->SetText(gear);
}

void ZAV_CarDashboard::WriteRpm()
{
    ZAV_CarInput* input = _carInput.get();
    // Without a car the bar drops to zero, whereas the gear label keeps its last text.
    if (Slider* bar = rpmSlider.get()) bar->SetValue(input ? input->Get_NormalizedRPM() : 0.0f);
}

void ZAV_CarDashboard::WriteOdometer(bool force)
{
    // The record may not have been available in Start, so the request is repeated until one is
    // returned.
    if (!playerInfo) playerInfo = DashboardReadout::PlayerRecord();
    if (!playerInfo) return;
    currentDistance = playerInfo->totalMetersDriven();
    // After 1000 m was shown, 1010 m still returns here and 1011 m is written. Start passes force
    // to skip this test for the first text.
    if (!force && currentDistance <= lastDistance + kOdometerStep) return;
    lastDistance = currentDistance;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", Conversor::FromMettersTotUnit(currentDistance));
    distanceString = text;
    if (Text* label = odometerLabel.get()) label->SetText(distanceString);
}

void ZAV_CarDashboard::UpdateUnits()
{
    if (Text* label = odometerUnitLabel.get()) label->SetText(Conversor::GetDistanceUnitBySystem());
    if (Text* label = speedUnitLabel.get()) label->SetText(Conversor::GetSpeedUnitBySystem());
}
