// A full-screen page. It takes part in a screen change through four steps (set up, pre-show, post-show,
// pre-hide), names the top bars it wants and carries the sequences that animate it in and out.
//
// Each Configure... step must answer its callback exactly once, at once or later; an override does its own work
// and then calls the base step with the same callback. The manager passes no callback where it wants no answer.
#pragma once

#include <functional>
#include <vector>

#include "ui/navigation/NavPanel.h"

class NavTopBar;

// The transition a screen asks of the shared top bar when it configures it.
enum class TopbarSequenceType { None = 0, CrossFade = 1, FallDown = 2 };

class NavScreen : public NavPanel {
public:
    enum class NavScreenlState { Disabled = 0, WantToShow = 1, SetUp = 2, PreShow = 3, Enabled = 4 };
    using ScreenCallback = std::function<void(NavScreen*)>;
    using SetUpCallback = std::function<void(NavScreen*, const std::vector<Ref<NavTopBar>>&)>;

    // The manager's steps.
    void SetUp(SetUpCallback callback) { ConfigureScreen(std::move(callback)); }
    void PreShow(ScreenCallback callback);
    void PostShow(ScreenCallback callback) { ConfigurePostShow(std::move(callback)); }
    void PreHide(ScreenCallback callback) { ConfigurePreHide(std::move(callback)); }

    virtual void NoScreensToShowOnBack() {}
    // A screen that must not be left yet answers false; the manager then refuses every other screen.
    virtual bool CanCloseScreen() { return true; }
    bool HasClosePermission() { return CanCloseScreen(); }
    void LastScreen() { NoScreensToShowOnBack(); }
    // Each screen configures its bars here, at the start of the pre-show step.
    virtual void ConfigureTopBars() = 0;
    // Answers with the screen and its top bars.
    virtual void ConfigureScreen(SetUpCallback callback);
    virtual void ConfigurePreShow(ScreenCallback callback);
    // Waits for a playing enter sequence; answers at once otherwise.
    virtual void ConfigurePostShow(ScreenCallback callback);
    virtual void ConfigurePreHide(ScreenCallback callback);
    virtual void FinishEnterSequence();

    void SetEnterSequence(ZavSequence* sequence);
    void SetOutSequence(ZavSequence* sequence);
    void FinishOutSequence();
    void ForceFinishEnterSequence();
    void ForceFinishOutSequence();
    void TryHideScreen();
    void TryShowScreen();

    TopbarSequenceType topBarSequenceType = TopbarSequenceType::None;
    std::vector<Ref<NavTopBar>> topBars;
    NavScreenlState screenState = NavScreenlState::Disabled;
    Ref<ZavSequence> introSequence;
    Ref<ZavSequence> defaultInSequence;
    Ref<ZavSequence> defaultOutSequence;
    ScreenCallback postShow_callback;
    Ref<ZavSequence> enterSequence;
    Ref<ZavSequence> outSequence;

protected:
    NavScreen() = default;

    void Awake() override;
    void Start() override;
    void RegisterWith(UINavigationManager& manager) override;

private:
    void SetCanvasGroupAlpha(float alpha);
};
