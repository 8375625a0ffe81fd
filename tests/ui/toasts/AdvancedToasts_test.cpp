// The in-game toast queue: one toast per placement on screen, the queue by placement and priority released only
// while nothing shows, the progress rule for waiting cars, the pause that hides and re-queues, and the toast
// base's own timer and canvas.
#include <gtest/gtest.h>

#include <memory>

#include "GameHarness.h"
#include "actionphase/hud/UIActionPhaseLogic.h"
#include "frame/Conversor.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "platform/canvas.h"
#include "platform/game_object.h"
#include "platform/rect_transform.h"
#include "platform/ui_text.h"
#include "ui/toasts/AdvancedToastsManager.h"
#include "ui/toasts/UIProgressToast.h"

// A kind whose exit ends at once, and whose CanShow can be switched off.
class QuickToast : public AdvancedToast {
public:
    bool allowed = true;
    // Counts the runs of the exit, so a test can tell one orderly exit from none or from several.
    int exits = 0;

protected:
    bool CanShow() override { return allowed; }
    // Calls Hide in the same call instead of playing an animation first, so a timed-out toast is
    // off the screen without further frames.
    void HideAnimation() override
    {
        ++exits;
        Hide();
    }
};

namespace {

using Placement = AdvancedToast::ToastPlacement;
using Priority = AdvancedToast::ToastPriority;
using ProgressData = UIProgressToast::ProgressToastData;

// A record's type string picks both the template to load, "P_UI_" plus the type, and the toast
// object that shows it. Here it is the name of QuickToast, which SetUp registers.
class QuickData : public AdvancedToast::ToastData {
public:
    // The default placement differs from the CarProgress one of the progress records, so a quick
    // toast and a progress toast can be on screen together.
    explicit QuickData(float seconds, Placement where = Placement::CIGVR)
        : ToastData(TypeName<QuickToast>(), seconds, where)
    {
    }
};

// Runs the real manager in a small game. Tests hand records to ShowToast, step frames or seconds,
// and then ask which record shows in a placement and which one waits next. Records are compared by
// pointer, so two records for the same car stay distinguishable.
struct ToastQueue : ::testing::Test {
    GameHarness harness;
    AdvancedToastsManager* manager = nullptr;

    void SetUp() override
    {
        // The templates must be registered before a record of their kind is shown, because the
        // manager finds them by name when it first needs the object.
        for (const std::string& name : {TypeName<QuickToast>(), TypeName<UIProgressToast>()}) {
            // Worked out outside the lambda and captured by value, since the template is built
            // later, when the loop variable is gone.
            const bool quick = name == TypeName<QuickToast>();
            harness->RegisterTemplate("P_UI_" + name, [quick](GameObject& root) {
                root.AddComponent<RectTransform>();
                root.AddComponent<CanvasGroup>();
                if (quick) {
                    root.AddComponent<QuickToast>();
                } else {
                    // Only the car picture: phase 1 is its 0.5 s slide.
                    GameObject& picture = root.engine().CreateGameObject("Picture", root.transform());
                    RectTransform& pictureRect = picture.AddComponent<RectTransform>();
                    UIProgressToast& toast = root.AddComponent<UIProgressToast>();
                    toast.imgCarThumbnail = &picture.AddComponent<Image>();
                    toast.rtCarThumbnail = &pictureRect;
                    // The pause test picks its moments (0.1 s, 0.7 s and 2.0 s) to fit these two
                    // durations. Changing them moves the phase in which each pause lands.
                    toast.durationPhase1 = 0.5f;
                    toast.durationPhase2 = 0.5f;
                }
            });
        }
        // The canvas the toasts hang under. The pause test checks that a hidden toast is a child
        // of it.
        harness->RegisterTemplate("P_UI_TopCanvas", [](GameObject& root) { root.AddComponent<Canvas>(); });
        harness.Spawn<UIActionPhaseLogic>();
        manager = &harness.Spawn<AdvancedToastsManager>();
        manager->Initialize();
    }

    // A progress record as the HUD makes it, with its counters set by hand (no car catalogue here).
    static std::shared_ptr<ProgressData> Progress(CarID car, Priority priority, float seconds = 1.0f)
    {
        // A record for a car without requirements is built as already complete, so priority and
        // completion are overwritten below to get the state a test wants.
        auto data = std::make_shared<ProgressData>(car, UIProgressToast::MilestoneType::Distance, -1.0f);
        data->priority = priority;
        // Kept in step with the priority: a record queued as UnlockComplete also counts as a
        // finished mission, and any other priority as an unfinished one.
        data->missionComplete = priority == Priority::UnlockComplete;
        data->duration = seconds;
        return data;
    }
    // Shows and lets the first use load its object (two frames).
    void Show(std::shared_ptr<AdvancedToast::ToastData> data)
    {
        manager->ShowToast(std::move(data), nullptr);
        harness.frames(2);
    }
    // Finds the loaded toast of one kind by casting each entry. The cast gives null for another
    // kind and for an empty reference, so the result is null while that kind has not been loaded.
    template <class T>
    T* Toast() const
    {
        for (const Ref<AdvancedToast>& toast : manager->toasts()) {
            if (T* kind = dynamic_cast<T*>(toast.get())) return kind;
        }
        return nullptr;
    }
    // Gives the record on screen in a placement, or null if nothing shows there. Loaded but hidden
    // toasts are passed over, although they may still hold their last record.
    std::shared_ptr<AdvancedToast::ToastData> Shown(Placement placement) const
    {
        for (const Ref<AdvancedToast>& toast : manager->toasts()) {
            if (toast && toast->isShowing() && toast->GetToastData()->placement == placement) return toast->GetToastData();
        }
        return nullptr;
    }
};

}  // namespace

TEST_F(ToastQueue, WaitingProgressRecordsComeOutCompletedFirstAndOnlyOncePerCar)
{
    // A short duration, so the first toast soon makes room. While it shows, everything sent after
    // it has to wait in the queue.
    auto first = Progress(CarID::car_001, Priority::UnlockProgress, 0.2f);
    Show(first);
    ASSERT_EQ(Shown(Placement::CarProgress), first);

    auto waitingProgress = Progress(CarID::car_002, Priority::UnlockProgress);
    auto sameCarAgain = Progress(CarID::car_002, Priority::UnlockProgress);
    auto completed = Progress(CarID::car_003, Priority::UnlockComplete);
    auto completedSameCar = Progress(CarID::car_002, Priority::UnlockComplete);
    // Traced through: car_002 waits, its second progress record is dropped, car_003 complete goes
    // ahead of it, and car_002 complete lines up behind car_003 although that car is already
    // waiting. This leaves completed, completedSameCar, waitingProgress.
    for (const auto& data : {waitingProgress, sameCarAgain, completed, completedSameCar}) manager->ShowToast(data, nullptr);

    // The later record of a car already waiting is dropped; completed ones are always appended.
    EXPECT_EQ(manager->GetNextToastData(Placement::CarProgress), completed);
    EXPECT_TRUE(manager->AnyInQueue(Placement::CarProgress));
    EXPECT_FALSE(manager->AnyInQueue(Placement::CIGVR));
    // All matches a waiting record of any placement, so the CarProgress records answer it.
    EXPECT_TRUE(manager->AnyInQueue(Placement::All));

    std::vector<std::shared_ptr<AdvancedToast::ToastData>> order;
    // Added after the first toast has come up, so the list holds just the three records released
    // from the queue. The event is raised for each record shown, also when the toast object is
    // reused.
    AdvancedToastsManager::ToastLoaded.Add(EventKey::Explicit(this),
                                           [&order](AdvancedToast*, std::shared_ptr<AdvancedToast::ToastData> data) {
                                               order.push_back(std::move(data));
                                           });
    harness.seconds(20.0);
    EXPECT_EQ(order, (std::vector<std::shared_ptr<AdvancedToast::ToastData>>{completed, completedSameCar, waitingProgress}));
    EXPECT_FALSE(manager->AnyInQueue(Placement::All));
    EXPECT_EQ(manager->toasts().size(), 1u);   // one object per kind, reused
}

TEST_F(ToastQueue, AnotherPlacementShowsBesideButNothingIsReleasedWhileAnyToastShows)
{
    // Thirty seconds outlast the whole test, so this toast keeps blocking the queue while the
    // offers come and go.
    auto progress = Progress(CarID::car_001, Priority::UnlockComplete, 30.0f);
    Show(progress);
    auto offer = std::make_shared<QuickData>(1.0f);
    Show(offer);
    EXPECT_EQ(Shown(Placement::CIGVR), offer);   // a different placement: at once
    // Without this call the offer would stay up, as its display time does not run by itself, and
    // the wait below would prove nothing about the queue.
    Toast<QuickToast>()->StartTimer();
    EXPECT_EQ(Shown(Placement::CarProgress), progress);

    auto secondOffer = std::make_shared<QuickData>(1.0f);
    manager->ShowToast(secondOffer, nullptr);
    // Looking at the next record leaves it in the queue: the same question after the wait gets the
    // same record.
    EXPECT_EQ(manager->GetNextToastData(Placement::CIGVR), secondOffer);
    harness.seconds(1.5);   // the first offer has gone, the progress toast still shows: the offer waits
    EXPECT_EQ(Shown(Placement::CIGVR), nullptr);
    EXPECT_EQ(manager->GetNextToastData(Placement::CIGVR), secondOffer);

    // Empties the queue for that placement. The progress toast is still on screen, but a showing
    // record does not count as queued.
    manager->RemoveToastsByPlacement(Placement::CIGVR);
    EXPECT_FALSE(manager->AnyInQueue(Placement::All));
}

TEST_F(ToastQueue, PauseRequeuesAProgressToastBeforeItsClaimPhaseAndDropsItAfter)
{
    struct Case {
        float secondsBeforePause;
        int step;
        bool requeued;
    };
    // Phase 1 is the picture's slide (0.5 s), phase 2 begins durationPhase1 later and, with no rows, phase 3
    // follows at once.
    for (const Case& c : {Case{0.1f, 1, true}, Case{0.7f, 2, true}, Case{2.0f, 3, false}}) {
        SCOPED_TRACE(c.secondsBeforePause);
        // Forgets the toast and queue of the previous row, so each row loads a new object and its
        // phases start from the beginning.
        manager->Initialize();
        auto data = Progress(CarID::car_001, Priority::UnlockComplete, 30.0f);
        Show(data);
        harness.seconds(c.secondsBeforePause);
        UIProgressToast* toast = Toast<UIProgressToast>();
        ASSERT_NE(toast, nullptr);
        // Checks that the pause really lands in the intended phase. If the timing drifted, the
        // expectations below would be testing another row's case.
        ASSERT_EQ(toast->GetProgressStep(), c.step);

        int lastInQueue = 0;
        // The event is static and the handler holds a reference to a counter local to this pass,
        // so it is removed under the same key before the pass ends.
        AdvancedToastsManager::lastInQueue.Add(EventKey::Explicit(this), [&lastInQueue] { ++lastInQueue; });
        manager->SetPauseState(true);
        EXPECT_FALSE(toast->isShowing());
        EXPECT_EQ(lastInQueue, 1);   // raised by the hide, before the record is queued again
        // Compares two truths: the next record must be this one for steps 1 and 2, and must not be
        // for step 3.
        EXPECT_EQ(manager->GetNextToastData(Placement::CarProgress) == data, c.requeued);
        EXPECT_EQ(&toast->transform().parent()->gameObject(), &manager->GetTopCanvas()->gameObject());

        harness.frames(3);   // paused: nothing comes back
        EXPECT_FALSE(toast->isShowing());
        manager->SetPauseState(false);
        harness.frames(1);
        // One frame after the pause ends the queued record is back on screen, with no loading
        // delay because its object already exists. The dropped record leaves the toast hidden.
        EXPECT_EQ(toast->isShowing(), c.requeued);
        AdvancedToastsManager::lastInQueue.Remove(EventKey::Explicit(this));
        // Takes down a toast that came back, so it is not left showing when the next row starts.
        // The handler is already gone, so this hide is not counted.
        toast->Hide();
    }
}

TEST_F(ToastQueue, ShowingWhilePausedQueuesAndASecondInitializeForgetsEverything)
{
    manager->SetPauseState(true);
    auto offer = std::make_shared<QuickData>(1.0f);
    // Nothing is showing, so outside a pause this offer would come up at once. The pause alone
    // sends it to the queue.
    manager->ShowToast(offer, nullptr);
    harness.frames(3);
    EXPECT_FALSE(manager->IsShowing());
    EXPECT_EQ(manager->GetNextToastData(Placement::CIGVR), offer);

    manager->SetPauseState(false);
    harness.frames(3);
    // Makes sure the toast is on screen first, so the second Initialize is tested against a
    // showing toast and not just an idle manager.
    ASSERT_TRUE(manager->IsShowing(Placement::CIGVR));
    manager->Initialize();
    EXPECT_TRUE(manager->toasts().empty());
    EXPECT_FALSE(manager->AnyInQueue(Placement::All));
}

TEST_F(ToastQueue, ToastBaseTimesOutOnGameTimeAndCanShowFalseOnlyKeepsTheData)
{
    auto offer = std::make_shared<QuickData>(1.0f);
    Show(offer);
    QuickToast* toast = Toast<QuickToast>();
    ASSERT_NE(toast, nullptr);
    // The reference stays good for the whole test, because the manager reuses this toast object
    // for later records of its kind.
    const CanvasGroup& group = *toast->canvas;
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
    EXPECT_TRUE(group.blocksRaycasts());
    harness.seconds(2.0);   // the timer only counts once the kind starts it
    EXPECT_TRUE(toast->isShowing());

    toast->StartTimer();
    // Blocking input switches off the group's interactable flag without hiding the toast, and
    // unlocking restores it. The running timer is left to the checks below.
    manager->BlockAllToastsInput();
    EXPECT_FALSE(group.interactable());
    manager->UnlockAllToastsInput();
    EXPECT_TRUE(group.interactable());
    // With the time scale at zero, two seconds of frames add nothing to the timer. The one-second
    // duration therefore still lies wholly ahead when the scale returns to 1, and 1.1 s is enough
    // to end it.
    harness.SetTimeScale(0.0f);
    harness.seconds(2.0);
    EXPECT_TRUE(toast->isShowing());   // a paused game holds it
    harness.SetTimeScale(1.0f);
    harness.seconds(1.1);
    EXPECT_FALSE(toast->isShowing());
    EXPECT_EQ(toast->exits, 1);
    // The finished record can still be read after the toast has gone.
    EXPECT_EQ(toast->GetToastFinishedData(), offer);
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);

    toast->allowed = false;
    auto refused = std::make_shared<QuickData>(1.0f);
    // No frames are needed after this call: the object is already loaded, so the record reaches it
    // directly. The refusal keeps it off the screen, but the record is stored all the same.
    manager->ShowToast(refused, nullptr);
    EXPECT_EQ(toast->GetToastData(), refused);
    EXPECT_FALSE(toast->isShowing());
}

TEST_F(ToastQueue, MissingResourcesLoseOnlyTheirToast)
{
    class UnknownData : public AdvancedToast::ToastData {
    public:
        // A type for which no template is registered, so loading "P_UI_NoSuchToast" fails.
        UnknownData() : ToastData("NoSuchToast", 1.0f, Placement::CIGVR) {}
    };
    manager->ShowToast(std::make_shared<UnknownData>(), nullptr);
    harness.frames(3);
    EXPECT_TRUE(harness->log().Contains("The resource 'P_UI_NoSuchToast' could not be found"));
    EXPECT_FALSE(manager->IsShowing());

    // Uses the same placement as the failed record, which shows that the failure does not leave
    // that placement or the queue blocked.
    Show(std::make_shared<QuickData>(1.0f));
    EXPECT_TRUE(manager->IsShowing(Placement::CIGVR));
}

TEST(ProgressToastData, ACarWithoutRequirementsIsCompleteAtOnce)
{
    GameHarness harness;
    ProgressData data(CarID::car_001, UIProgressToast::MilestoneType::Challenge, -1.0f);
    EXPECT_EQ(data.type, TypeName<UIProgressToast>());
    EXPECT_EQ(data.placement, Placement::CarProgress);
    // A total of -1 stands for a requirement the car does not have. With none to meet, the record
    // is complete and takes the higher priority.
    EXPECT_EQ(data.totalMeters, -1);
    EXPECT_EQ(data.totalChallenges, -1);
    EXPECT_TRUE(data.missionComplete);
    EXPECT_EQ(data.priority, Priority::UnlockComplete);
}

TEST_F(ToastQueue, ProgressRowsShowOnlyTheCarsRequirementsAndPhaseThreeNeedsThemAllMet)
{
    GameObject& object = harness->CreateGameObject("Progress");
    object.AddComponent<RectTransform>();
    object.AddComponent<CanvasGroup>();
    // The object stays inactive while its rows and durations are filled in, and is activated once
    // the component has everything it needs.
    object.SetActive(false);
    UIProgressToast& toast = object.AddComponent<UIProgressToast>();
    std::vector<GameObject*> rows;
    // Builds the three rows alike and collects them in this order, so index 0 below is distance, 1
    // is blueprints and 2 is challenges.
    for (UIProgressToast::RowPhase2* row : {&toast.cPhase2.rowDistance, &toast.cPhase2.rowBlueprints,
                                            &toast.cPhase2.rowChallenges}) {
        GameObject& rowObject = harness->CreateGameObject("Row", object.transform());
        row->rtMainPanel = &rowObject.AddComponent<RectTransform>();
        GameObject& label = harness->CreateGameObject("Text", rowObject.transform());
        label.AddComponent<RectTransform>();
        row->txtProgress = &label.AddComponent<Text>();
        rows.push_back(&rowObject);
    }
    toast.durationPhase1 = 0.1f;
    toast.durationPhase2 = 0.1f;
    object.SetActive(true);

    ManagerPlayerData& players = harness.Spawn<ManagerPlayerData>();
    PlayerInfo_DAO record;
    record.SetUnits(UnitSystem::Imperial);
    players.profilePlayerInfo->playerPersistentData = &record;
    // The converter asks this hook for the unit system. It is set to match the player record, so
    // the distance row is expected in miles.
    DAREdovu::Utils::Conversor::playerUnitSystem = [] { return UnitSystem::Imperial; };
    auto data = Progress(CarID::car_001, Priority::UnlockProgress, 1.0f);
    // With about 1609.34 m to the mile, 3219 m gives 2.0 and 1609 m gives 1.0 after rounding to
    // one decimal, hence the text "1.0/2.0". No other total is set, so the other two rows stay
    // hidden.
    data->totalMeters = 3219;   // 2 miles
    data->metersProgress = 1609.0f;
    // Called on the toast itself, so neither the manager nor its queue takes part.
    toast.Show(data);
    EXPECT_TRUE(rows[0]->activeSelf());
    EXPECT_FALSE(rows[1]->activeSelf());
    EXPECT_FALSE(rows[2]->activeSelf());
    EXPECT_EQ(toast.cPhase2.rowDistance.txtProgress->text(), "<b>1.0/2.0</b> mi");
    // Long enough for both 0.1 s phases, yet shorter than the record's one-second duration, so the
    // display timer is still running when it is checked.
    harness.seconds(0.5);
    EXPECT_EQ(toast.GetProgressStep(), 3);
    EXPECT_TRUE(toast.timerRunning);   // requirements unmet: no claim panel, only the display timer
}
