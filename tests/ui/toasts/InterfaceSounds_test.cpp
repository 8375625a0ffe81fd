// Interface sounds reach the audio manager as the clip of their type: the coin offer's steps and press, the
// progress toasts' sounds by number, the tip box, the beacon and the top bar's left button as content builds it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AudioRig.h"
#include "content/garage/GarageTopbar.h"
#include "platform/rect_transform.h"
#include "ui/animation/UITopbar.h"
#include "ui/toasts/CIGVRToast.h"
#include "ui/toasts/UIProgressToast.h"
#include "ui/toasts/UIUnlockProgressToast.h"
#include "ui/widgets/ScreenBeacon.h"
#include "ui/widgets/UITipBox.h"

namespace {

// Plays interface elements against a recording audio rig and compares the names of the clips they
// start. Each check looks at the clips added by one action, so earlier sounds do not disturb it.
struct InterfaceSounds : ::testing::Test {
    AudioRig rig;

    template <class T>
    T& Make(const std::string& name)
    {
        GameObject& object = rig.game->CreateGameObject(name);
        // Added before the component itself, so an element that needs its rectangle finds it from
        // the start.
        object.AddComponent<RectTransform>();
        return object.AddComponent<T>();
    }
    // The clips started by `act`, in order.
    std::vector<std::string> StartedBy(const std::function<void()>& act)
    {
        // The rig's list keeps growing, so its length before the action marks where the new clips
        // begin. With two clips before and three after, just the third is returned.
        const std::size_t before = rig.Started().size();
        act();
        // Gives the sounds a frame to reach the rig before the list is read again.
        rig.game.frames(1);
        const std::vector<std::string> all = rig.Started();
        return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
    }
};

}  // namespace

TEST_F(InterfaceSounds, EachNamedSoundPlaysTheClipOfItsType)
{
    CIGVRToast& offer = Make<CIGVRToast>("Offer");
    UIUnlockProgressToast& unlock = Make<UIUnlockProgressToast>("Unlock");
    UITipBox& tip = Make<UITipBox>("Tip");
    ScreenBeacon& beacon = Make<ScreenBeacon>("Beacon");
    GameObject& target = rig.game->CreateGameObject("Target");
    GameObject& safeArea = rig.game->CreateGameObject("SafeArea");
    safeArea.AddComponent<RectTransform>();
    BuildGarageTopbarAndPages(safeArea);
    UITopbar& topbar = *safeArea.GetComponentInChildren<UITopbar>(true);
    // Lets the new objects start up before the first row, so a sound from their start would not be
    // counted as an action's.
    rig.game.frames(1);

    using Clips = std::vector<std::string>;
    // The rows share their objects and depend on their order. The offer moves one step on with
    // each PlaySounds call and is silent at the fourth, and the beacon is first silenced while
    // hidden and then shown. The same number can differ by kind: 3 plays a cancel clip for the
    // progress toast but nothing for the unlock toast.
    const struct { const char* what; std::function<void()> act; Clips clips; } cases[] = {
        {"offer step 1", [&] { offer.PlaySounds(); }, {"SFX_ToastX2_CIG_1"}},
        {"offer step 2", [&] { offer.PlaySounds(); }, {"SFX_ToastX2_CIG_2"}},
        {"offer step 3", [&] { offer.PlaySounds(); }, {"SFX_ToastX2_CIG_3"}},
        {"offer step 4", [&] { offer.PlaySounds(); }, {}},
        {"offer pressed", [&] { offer.PlaySoundPressed(); }, {"SFX_ToastX2_CIG_Hide"}},
        {"progress 0", [] { UIProgressToast::LaunchSound(0); }, {"SFX_Notification_Progress_IN"}},
        {"progress 1", [] { UIProgressToast::LaunchSound(1); }, {"SFX_Notification_Progress_Roll"}},
        {"progress 2", [] { UIProgressToast::LaunchSound(2); }, {"SFX_Notification_Progress_IN_EXTENDED"}},
        {"progress 3", [] { UIProgressToast::LaunchSound(3); }, {"SFX_Cancel_2"}},
        {"unlock 2", [&] { unlock.LaunchSound(2); }, {"SFX_Notification_Progress_IN_EXTENDED"}},
        {"unlock 3", [&] { unlock.LaunchSound(3); }, {}},
        {"tip box", [&] { tip.Show(); }, {"SFX_Tipbox_In"}},
        {"hidden beacon, no sonar", [&] { beacon.Toggle(false); beacon.SetNewTarget(&target, false); }, {}},
        {"shown beacon with sonar", [&] { beacon.Toggle(true); beacon.SetNewTarget(&target, true); },
         {"SFX_Beacon_In", "SFX_Beacon_In"}},
        {"top bar back", [&] { topbar.SetTopLeftButtonSprite(UITopbar::TopLeftButtonState::BACK); topbar.TopLeftButtonAction(); },
         {"SFX_Cancel"}},
        {"top bar settings", [&] { topbar.SetTopLeftButtonSprite(UITopbar::TopLeftButtonState::SETTINGS); topbar.TopLeftButtonAction(); },
         {"SFX_Accept"}},
    };
    // An action runs when its row is reached, not when the table is built, so the steps happen in
    // table order. The trace names the row that failed.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(StartedBy(row.act), row.clips);
    }
}
