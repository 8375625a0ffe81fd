/*
 * Drives the cockpit's speed text, gear text and two needles from the current car. The constructor
 * prepares the speed texts, OnEnable takes the current car and registers for changes, and Start
 * stores the rpm needle's rest rotation. Update then writes changed labels and turns both needles
 * a little towards their angles. Both targets build on that one stored rotation, so Start has to
 * come before the first turn.
 */
#include "vehicle/input/ZAV_CarDashboard_RichText_Interior.h"

#include <algorithm>
#include <cstdio>

#include "actionphase/driving/ActionPhaseLogic.h"
#include "frame/Conversor.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "vehicle/input/DashboardReadout.h"
#include "vehicle/input/ZAV_CarInput_Quillons.h"

using DAREdovu::Utils::Conversor;

ZAV_CarDashboard_RichText_Interior::ZAV_CarDashboard_RichText_Interior()
{
    numbers.reserve(kSpeedEntries);
    // Formatting happens once here, with 7 stored as "007", so that WriteSpeed only has to look an
    // entry up.
    for (int i = 0; i < kSpeedEntries; ++i) {
        char entry[8];
        std::snprintf(entry, sizeof entry, "%03d", i);
        numbers.emplace_back(entry);
    }
}

void ZAV_CarDashboard_RichText_Interior::CarInputChange(ZAV_CarInput* input)
{
    _carInput = dynamic_cast<ZAV_CarInput_Quillons*>(input);
}

void ZAV_CarDashboard_RichText_Interior::OnEnable()
{
    // Takes the car that is already current before registering for later changes.
    if (const ActionPhaseLogic* logic = ActionPhaseLogic::instance()) CarInputChange(logic->currentCarInput.get());
    if (const Text* label = speedLabel_KM_1.get(); label && label->material()) {
        label->material()->SetRenderQueue(DashboardMaterialRenderQueue);
    }
    DashboardReadout::Listen(this);
    UpdateUnits();
}

void ZAV_CarDashboard_RichText_Interior::OnDisable()
{
    DashboardReadout::StopListening(this);
}

void ZAV_CarDashboard_RichText_Interior::Start()
{
    WriteSpeed(true);
    if (Text* label = gearLabel.get()) label->SetText(gear);
    // Read before Update first turns the needle; taken later, the rest rotation would already
    // contain part of a swing.
    if (const GameObject* needle = rpm_Needle.get()) initLocalRot_rpm_Needle = needle->transform().localRotation();
}

void ZAV_CarDashboard_RichText_Interior::Update()
{
    WriteSpeed(false);
    WriteGear();
    ZAV_CarInput_Quillons* input = _carInput.get();
    const float dt = engine().time().deltaTime();
    // Half the rpm range gives -200 + 160 = -40 degrees. The clamp stops the needle at +120, and
    // without a car it heads for -200.
    angle_rpm = -200.0f + 320.0f * Mathf::Clamp01(input ? input->Get_NormalizedRPM() : 0.0f);
    TurnNeedle(rpm_Needle.get(), angle_rpm, dt);
    // The absolute value makes reversing swing the needle the same way: -0.5 gives -140 + 135 = -5
    // degrees. There is no clamp here, so a value above 1 goes past 130.
    currentSpeed_normalized = -140.0f + 270.0f * Mathf::Abs(input ? input->Get_CurrentSpeed_Normalized() : 0.0f);
    TurnNeedle(speed_Neddle.get(), currentSpeed_normalized, dt);
}

void ZAV_CarDashboard_RichText_Interior::TurnNeedle(GameObject* needle, float angle, float deltaTime) const
{
    if (!needle) return;
    Transform& pivot = needle->transform();
    // The angle is added to the rest rotation, not to the present one, so repeated frames do not
    // accumulate turns.
    const Quaternion target = initLocalRot_rpm_Needle * Quaternion::AngleAxis(angle, Vector3::forward());
    // Each frame covers part of the remaining way: a sixth at 1/60 s. The cap makes frames of 0.1
    // s or longer land on the target instead of asking for more than the whole way.
    pivot.SetLocalRotation(Quaternion::Slerp(pivot.localRotation(), target, Mathf::Min(deltaTime * 10.0f, 1.0f)));
}

void ZAV_CarDashboard_RichText_Interior::WriteSpeed(bool force)
{
    currentSpeed = DashboardReadout::ShownSpeed(_carInput.get());
    if (!force && currentSpeed == lastSpeed) return;
    lastSpeed = currentSpeed;
    // Keeps the index inside the table: 520 shows "499" and a negative speed shows "000".
    const int entry = std::clamp(currentSpeed, 0, kSpeedEntries - 1);
    if (Text* label = speedLabel_KM_1.get()) label->SetText(numbers[static_cast<std::size_t>(entry)]);
}

void ZAV_CarDashboard_RichText_Interior::WriteGear()
{
    ZAV_CarInput_Quillons* input = _carInput.get();
    if (!input) return;
    currentGear = input->Get_CurrentGear();
    if (currentGear == lastGear) return;
    lastGear = currentGear;
    gear = DashboardReadout::GearText(currentGear, DashboardReadout::IsElectric(input));
    if (Text* label = gearLabel.get()) label->SetText(gear);
}

void ZAV_CarDashboard_RichText_Interior::UpdateUnits()
{
    if (Text* label = speedUnitLabel.get()) label->SetText(Conversor::GetSpeedUnitBySystem());
}
