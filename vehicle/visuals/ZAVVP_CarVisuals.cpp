#include "vehicle/visuals/ZAVVP_CarVisuals.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "vehicle/input/ZAV_CarInput.h"

namespace ZAVVP {

void ZAVVP_CarVisuals::Update()
{
    ActionPhaseLogic* logic = ActionPhaseLogic::instance();
    if (!logic || !logic->currentCarInput) return;
    // The read-out is twice the speed in m/s.
    _lastCarSpeed = logic->currentCarInput->Get_CurrentSpeed() * 0.5f;
}

void ZAVVP_CarVisuals::OnCollisionEnter(const Collision& collision)
{
    (void)collision;
    collisionEnter.Raise();
}

void ZAVVP_CarVisuals::OnCollisionExit(const Collision& collision)
{
    (void)collision;
    collisionExit.Raise();
}

}   // namespace ZAVVP
