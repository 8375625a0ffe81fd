// The overlay screen of a zone cinematic: the zone's or the garage's title with its entry animation and, for a
// zone, a tap-to-continue prompt that answers from 1 s of real time after set-up. Tapping it fades to black,
// ends the title animation, reports the skip (the fly-over freezes) and, back from black, shows the narrator's
// tip once per showing; the cinematic then waits for a key or the tip's time.
#pragma once

#include <string>

#include "platform/event.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "ui/navigation/NavScreen.h"
#include "world/Zone.h"

class Text;
class ZavSequence;

class CinematicCanvas : public NavScreen {
public:
    static constexpr float kSkipDelayRealSeconds = 1.0f;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kTipAutoHideSeconds = 8.0f;
    static constexpr const char* kNewZoneTitle = "NEW ZONE";

    static inline Event<> OnCinematicSkip;

    Ref<GameObject> rootZone;
    Ref<Text> txtZone;
    Ref<ZavSequence> inSequenceZone;
    Ref<GameObject> rootGarage;
    Ref<ZavSequence> inSequenceGarage;
    Ref<GameObject> cinematicTapContinue;
    Zone currentZone = Zone::None;
    Ref<ZavSequence> currentSequence;
    bool tipboxShown = false;
    std::string contentTipboxKey;
    bool canSkip = false;

    void Setup(Zone zone);
    // The title key is not used: the zone's title comes from Setup.
    void SetupCinematicTip(const std::string& titleKey, const std::string& textKey);
    void SkipCinematic();
    void ShowCinematicTipbox();
    static std::string GetLocalizedZoneName(Zone zone);

    void ConfigureTopBars() override {}
    void ConfigurePreShow(ScreenCallback callback) override;
    void ConfigurePostShow(ScreenCallback callback) override;
    void ConfigurePreHide(ScreenCallback callback) override;

private:
    Routine AllowSkipAfterDelay();
    Routine SkipRoutine();
};
