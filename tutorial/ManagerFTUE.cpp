#include "tutorial/ManagerFTUE.h"

#include "tutorial/TutorialMissions.h"

void ManagerFTUE::Initialize(std::function<void()> onInitialize)
{
    tutorialList.clear();
    currentTutorial = nullptr;
    if (debug_FirstTutorial != kNoTutorial) {
        auto missions = std::make_unique<ZUNO::FTUE::TutorialMissions>();
        if (debug_ResetProgress) missions->SetProgres(0.0f);
        tutorialList.push_back(std::move(missions));
    }
    FinishInitialize(PluginState::READY, std::move(onInitialize));
}

ZUNO::FTUE::ITutorial* ManagerFTUE::GetTutorialPending() const
{
    for (const auto& tutorial : tutorialList) {
        if (tutorial->GetNormalizedProgress() < 1.0f) return tutorial.get();
    }
    return nullptr;
}

// Before the remote configuration has been read a pending tutorial counts as wanted; the remote switch of the
// missions tutorial is consulted again when each driving session becomes ready.
bool ManagerFTUE::PendingFTUE() const
{
    return GetTutorialPending() != nullptr;
}

void ManagerFTUE::DoNextTutorial()
{
    currentTutorial = nullptr;
    ZUNO::FTUE::ITutorial* pending = GetTutorialPending();
    if (!pending) return;
    currentTutorial = pending;
    pending->DoTutorial([this] { DoNextTutorial(); });
}
