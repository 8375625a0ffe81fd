/*
 * Adds up the seconds the clock raises through OnElapsedTime, from Init until the object is
 * disabled.
 */
#include "frame/StateAppManager.h"

#include "frame/TimeManager.h"
#include "platform/culture.h"
#include "platform/engine.h"

void StateAppManager::Init()
{
    gameTime = 0.0f;
    // Removing before adding leaves one subscription after a repeated Init; two would count each
    // second double.
    TimeManager::OnElapsedTime.Remove(this, &StateAppManager::OnElapsedTime);
    TimeManager::OnElapsedTime.Add(this, &StateAppManager::OnElapsedTime);
}

void StateAppManager::LoadData(bool)
{
    data = Data{};
}

void StateAppManager::SaveData()
{
    engine().log().Info("Tiempo de partida que voy a guardar: " + DefaultText(data.playTime), localTag);
}

void StateAppManager::OnElapsedTime(float seconds)
{
    gameTime += seconds;
}

void StateAppManager::OnDisable()
{
    TimeManager::OnElapsedTime.Remove(this, &StateAppManager::OnElapsedTime);
}
