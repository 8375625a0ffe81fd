#include "actionphase/challenges/ZAV_TrialSpawnSensor.h"

#include "actionphase/challenges/ChallengeInGameManager.h"
#include "actionphase/challenges/ChallengeTriggerVolume.h"
#include "platform/physics_collider.h"
#include "vehicle/input/ZAV_CarInput.h"

void ZAV_TrialSpawnSensor::Start()
{
    playerLayer = ChallengeTriggerVolume::SetUp(*this);
}

// The flag is raised only once a car was found to respawn: a collider without one would hold it for good.
void ZAV_TrialSpawnSensor::OnTriggerEnter(Collider& other)
{
    if (!ChallengeTriggerVolume::IsPlayer(other, playerLayer)) return;
    ChallengeInGameManager* run = ChallengeInGameManager::instance();
    if (!run || run->GetState() != ChallengeState::Playing || run->RespawningPlayer()) return;
    ZAV_CarInput* car = other.GetComponentInParent<ZAV_CarInput>();
    if (!car) return;
    run->SetRespawningPlayer(true);
    carInput = car;
    car->RespawnBehaviour();
}
