/*
 * Sends a state's entry and exit alike to one static event, reading the door's bool at that
 * moment.
 */
#include "tutorial/guidance/DoorTrigger.h"

void DoorTrigger::OnStateEnter(Animator& animator, const AnimatorStateInfo&) { Report(animator); }

void DoorTrigger::OnStateExit(Animator& animator, const AnimatorStateInfo&) { Report(animator); }

void DoorTrigger::Report(Animator& animator) { DoorEvent.Raise(&animator, animator.GetBool(kOpenParameter)); }
