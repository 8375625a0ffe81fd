/*
 * Decides whether a mode button is open by comparing the metres on the player record with the
 * distance the remote configuration asks for. Setup reads both, writes the label while the mode is
 * locked and hands the result to SetLocked, which switches lock object, button and material
 * together. The comparison runs in metres; display units serve the label alone.
 */
#include "frontend/menu/UIGameModeButton.h"

#include "frame/Conversor.h"
#include "frame/RemoteConfig.h"
#include "platform/material.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"

std::string UIGameModeButton::ProgressText(float drivenMeters, int neededMeters)
{
    using DAREdovu::Utils::Conversor;
    // The casts cut the fraction off, so a distance that converts to 2.9 units reads as 2.
    const int driven = static_cast<int>(Conversor::FromMettersTotUnit(drivenMeters, false, false));
    const int needed = static_cast<int>(Conversor::FromMettersTotUnit(static_cast<float>(neededMeters), false, false));
    return std::to_string(driven) + "/" + std::to_string(needed) + Conversor::GetDistanceUnitBySystem();
}

// A distance equal to the mode's unlocks it.
void UIGameModeButton::Setup()
{
    PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
    const float driven = record ? record->totalMetersDriven() : 0.0f;
    RemoteConfig* config = RemoteConfig::instance();
    // Without remote data the requirement is 0, which leaves the mode open.
    const int needed = config && config->inGameData ? config->inGameData->abtest_game_modes.GetGameModeMetersToUnlock(gameMode) : 0;
    const bool locked = driven < static_cast<float>(needed);
    if (locked && progressLabel) progressLabel->SetText(ProgressText(driven, needed));
    SetLocked(locked);
}

void UIGameModeButton::SetLocked(bool locked)
{
    if (GameObject* lock = lockRoot.get()) lock->SetActive(locked);
    if (Button* face = button.get()) face->SetInteractable(!locked);
    if (material) material->SetFloat(kSaturation, locked ? 0.0f : 1.0f);
}
