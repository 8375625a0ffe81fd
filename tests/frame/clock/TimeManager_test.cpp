/*
 * Drives the game clock inside a headless harness and compares the time scale, mixer levels,
 * dates, events and save counts it leaves behind. The fixture puts the clock and the internet time
 * utility on one object and starts offline; a test goes online by writing the utility's state, and
 * supplies a date by hand or through the local server. Pause and resume tests step the harness to
 * chosen moments of an ease and compare with hand-worked values. Date tests set a last recorded
 * date, hold an internet date, then run Init, in that order. The clock's events are static, so
 * each subscription is removed before the locals it captures go away.
 */
#include "frame/TimeManager.h"

#include <gtest/gtest.h>

#include "ClockDoubles.h"
#include "ClockFixture.h"
#include "frame/audio/AudioRig.h"
#include "frame/InternetTimeUtility.h"
#include "frame/LocalizationManagerImpl.h"
#include "platform/files.h"
#include "platform/localisation.h"
#include "platform/tween.h"

namespace {
// Tolerance for values read in the middle of an ease, where the frame step shifts the sample
// slightly. An ease from 1 to 0.2 over 2 s moves 0.4 per second, so 0.02 allows about 0.05 s of
// drift.
constexpr float kLinearCheck = 0.02f;

// Starts from a clock that is already paused, so a test that wants an unforced pause to be
// accepted must first call ResumeTime with its last argument true.
class TimeManagerTest : public ClockFixture {
protected:
    TimeManagerTest()
    {
        GameObject& managers = harness->CreateGameObject("Managers");
        utility = &managers.AddComponent<InternetTimeUtility>();
        clock = &managers.AddComponent<CountingClock>();
        // The configured levels differ from 1 and from each other, so a tenth of the level (0.08
        // and 0.06) can be told apart from a plain 0.1 and from a mixed-up channel.
        auto configured = std::make_shared<VolumeConfiguration>();
        configured->Music_Volume = 0.8f;
        configured->Player_Car_FX_Volume = 0.6f;
        audio.manager().volumeConfiguration = configured;
        // With straight curves the expected value at any moment is simple proportion: half the
        // duration gives half the change.
        clock->timeScaleAnimationIn = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        clock->timeScaleAnimationOut = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        server.SetPageStatus(404);   // offline unless a test says otherwise
    }

    // The engine's scale, in which the game factor and the ads factor are already multiplied;
    // timeScaleInternal() on the clock gives the game factor alone.
    float scale() { return harness->time().timeScale(); }
    // An internet time as if it had just arrived.
    void HoldInternetTime(DateTime time)
    {
        // The date goes in with the real-time reading of its arrival, because the present date is
        // the held date plus the real time since then. Setting one without the other would shift
        // the result.
        utility->timeFromInternet = time;
        utility->timeWhenTimeUpdated = static_cast<float>(harness->time().realtimeSinceStartup());
    }

    // The linear music and player-car volumes the audio manager last wrote, and the interface sounds it played.
    float music() { return audio.Volume("Vol_MUSIC"); }
    float car() { return audio.Volume("Vol_FX_CAR"); }
    // Keeps the names that begin with SFX_, in the order they were started, so other sounds cannot
    // upset the exact list comparisons.
    std::vector<std::string> sounds()
    {
        std::vector<std::string> played;
        for (const std::string& name : audio.Started()) {
            if (name.starts_with("SFX_")) played.push_back(name);
        }
        return played;
    }

    // Built from the base class's harness before the constructor body runs, which the body relies
    // on when it sets the volume configuration.
    AudioRig audio{harness};
    // Both pointers refer to components on the Managers object and are not deleted here.
    InternetTimeUtility* utility = nullptr;
    CountingClock* clock = nullptr;
};

// Gathers event raises: count for how many, values for the arguments. Its address also serves as
// the subscription key, so it must stay in place until the matching Remove.
struct Counter {
    int count = 0;
    std::vector<float> values;
};
}  // namespace

TEST_F(TimeManagerTest, TimeScaleIsAlwaysTheGameFactorTimesTheAdsFactor)
{
    clock->SetAdTimeScale(0.5f);
    EXPECT_FLOAT_EQ(scale(), 0.5f);
    // The last argument forces the pause, which a clock that starts paused would otherwise ignore.
    // The scale becomes 0.1 * 0.5 = 0.05.
    clock->PauseTime(0.1f, false, 0.0f, false, 0.0f, true);
    EXPECT_FLOAT_EQ(scale(), 0.05f);
    EXPECT_FLOAT_EQ(TimeManager::TimeScale(), 0.1f);   // the game factor alone
    // Resuming brings the game factor back to 1 and leaves the ads factor alone, so 0.5 remains
    // until the ads factor is reset too.
    clock->ResumeTime(false, 0.0f, false);
    EXPECT_FLOAT_EQ(scale(), 0.5f);
    clock->SetAdTimeScale(1.0f);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST_F(TimeManagerTest, ImmediatePauseSetsPitchesToOneAndVolumesToATenthOfTheirConfiguredLevels)
{
    // Moves the pitch away from 1 first, so the check below proves that the pause writes it.
    audio.mixer().SetFloat("Pitch_MUSIC", 0.3f);
    clock->PauseTime(0.00001f, false, 0.0f, false, 0.0f, true);
    EXPECT_EQ(clock->pauseState, TimeManager::PauseState::paused);
    EXPECT_TRUE(clock->IsPaused());
    EXPECT_FLOAT_EQ(audio.Level("Pitch_MUSIC"), 1.0f);
    EXPECT_FLOAT_EQ(audio.Level("Pitch_FX_CAR"), 1.0f);
    // 0.8 * 0.1 = 0.08 for the music and 0.6 * 0.1 = 0.06 for the car.
    EXPECT_NEAR(music(), 0.08f, 1e-5f);
    EXPECT_NEAR(car(), 0.06f, 1e-5f);
    EXPECT_TRUE(sounds().empty());
}

TEST_F(TimeManagerTest, EasedPauseMovesFactorPitchesAndVolumesAlongTheCurveInUnscaledTime)
{
    // A curve that is not a straight line, so a value half-way shows which curve moved it.
    clock->timeScaleAnimationIn = AnimationCurve{{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 0.8f, 0.0f, 0.0f},
                                                 {1.0f, 1.0f, 0.0f, 0.0f}};
    // The key at 0.5 holds 0.8, so halfway the factor is 1 - 0.8 * 0.8 = 0.36, where a straight
    // line would give 0.6.
    const float half = clock->timeScaleAnimationIn.Evaluate(0.5f);
    const float quarter = clock->timeScaleAnimationIn.Evaluate(0.25f);
    // Leaves the initial paused state, so that the unforced pause on the next line is accepted.
    clock->ResumeTime(false, 0.0f, true);
    clock->PauseTime(0.2f, true, 2.0f, false, 0.0f, false);
    EXPECT_EQ(clock->pauseState, TimeManager::PauseState::pause_routine);
    EXPECT_EQ(sounds(), std::vector<std::string>{"SFX_BulletTime_In"});

    harness.seconds(1.0);   // at the game factor of the moment, these would be much less than a second
    // The factor runs from 1 to 0.2, a drop of 0.8, and 1 s of the 2 s has gone by.
    EXPECT_NEAR(clock->timeScaleInternal(), 1.0f - 0.8f * half, kLinearCheck);
    EXPECT_NEAR(scale(), clock->timeScaleInternal(), 1e-6f);
    // The pitches fall from 1 to 0.05 over the same 2 s, hence the 0.95.
    EXPECT_NEAR(audio.Level("Pitch_MUSIC"), 1.0f - 0.95f * half, kLinearCheck);
    EXPECT_NEAR(audio.Level("Pitch_FX_CAR"), 1.0f - 0.95f * half, kLinearCheck);
    // The volume factor falls from 1 to 0.1 over 4 s, so after 1 s the curve is read at 0.25.
    const float volumeFactor = 1.0f - 0.9f * quarter;   // the volumes take twice as long
    EXPECT_NEAR(music(), volumeFactor * 0.8f, kLinearCheck);
    EXPECT_NEAR(car(), volumeFactor, kLinearCheck);   // the later slot sets the car's level alone

    // 2.05 s in total: just past the end of the factor's ease, while the volumes are still moving.
    harness.seconds(1.05);
    EXPECT_FLOAT_EQ(clock->timeScaleInternal(), 0.2f);
    EXPECT_EQ(clock->pauseState, TimeManager::PauseState::paused);
    // 4.05 s in total, past the end of the volumes' ease as well.
    harness.seconds(2.0);
    EXPECT_NEAR(music(), 0.08f, 1e-5f);
    EXPECT_NEAR(car(), 0.1f, 1e-5f);   // an eased pause ends at 0.1 itself, not a tenth of the level
}

TEST_F(TimeManagerTest, StopAtEndWithTheDefaultDurationEasesTwiceBeforeThePauseHolds)
{
    clock->ResumeTime(false, 0.0f, true);
    // A duration of 0 selects the default of 5 s. The first ease goes to 0.5, then the stop-at-end
    // flag starts a second of equal length from there to 0.1.
    clock->PauseTime(0.5f, true, 0.0f, true, 0.1f, false);
    harness.seconds(5.05);
    EXPECT_NEAR(clock->timeScaleInternal(), 0.5f, kLinearCheck);
    // The first target is reached but the state stays in the routine, because paused is set after
    // the second ease.
    EXPECT_EQ(clock->pauseState, TimeManager::PauseState::pause_routine);
    harness.seconds(2.5);
    // Halfway through the second ease: 0.5 - 0.4 / 2 = 0.3.
    EXPECT_NEAR(clock->timeScaleInternal(), 0.3f, kLinearCheck);
    harness.seconds(2.5);
    EXPECT_FLOAT_EQ(clock->timeScaleInternal(), 0.1f);
    EXPECT_EQ(clock->pauseState, TimeManager::PauseState::paused);
}

TEST_F(TimeManagerTest, ASecondPauseIsIgnoredUnlessForcedWhichStartsOverFromThePresentValue)
{
    clock->ResumeTime(false, 0.0f, true);
    clock->PauseTime(0.0f, true, 2.0f, false, 0.0f, false);
    harness.seconds(1.0);
    const float midway = clock->timeScaleInternal();
    // An immediate pause to 0.9 would show at once if it were accepted, since the factor is near
    // 0.5 here.
    clock->PauseTime(0.9f, false, 0.0f, false, 0.0f, false);
    EXPECT_FLOAT_EQ(clock->timeScaleInternal(), midway);
    clock->PauseTime(0.0f, true, 1.0f, false, 0.0f, true);
    harness.seconds(0.5);
    // The forced ease runs from the present value to 0 in 1 s, so after 0.5 s half of it is left:
    // about 0.25. Starting over from 1 would give 0.5 instead.
    EXPECT_NEAR(clock->timeScaleInternal(), midway * 0.5f, kLinearCheck);
    EXPECT_EQ(Tweens(harness.engine()).ActiveTweens(), 5);   // the killed slots are gone, five in use
}

TEST_F(TimeManagerTest, ResumeRunsFromTheStartStateOnceAndEasesBackWithPitchesAndVolumes)
{
    EXPECT_TRUE(clock->IsPaused());   // the clock starts paused
    clock->PauseTime(0.2f, false, 0.0f, false, 0.0f, true);
    // The immediate pause has just set this pitch to 1, so it is lowered by hand to give the
    // resume something to ease.
    audio.mixer().SetFloat("Pitch_MUSIC", 0.05f);
    clock->ResumeTime(true, 2.0f, false);
    EXPECT_NEAR(music(), 0.8f, 1e-5f);   // the configured volumes come back at once
    EXPECT_NEAR(car(), 0.6f, 1e-5f);
    EXPECT_EQ(sounds(), std::vector<std::string>{"SFX_BulletTime_Out"});
    harness.seconds(1.0);
    // From 0.2 to 1 in 2 s, the middle is 0.2 + 0.8 / 2 = 0.6.
    EXPECT_NEAR(clock->timeScaleInternal(), 0.6f, kLinearCheck);
    // 0.525 is the midpoint of a straight line from 0.05 to 1.
    EXPECT_GT(audio.Level("Pitch_MUSIC"), 0.525f);   // the pitches ease out, ahead of a straight line
    // A marker level: if the ignored resume restored the configuration again, the music would jump
    // back to 0.8.
    audio.manager().SetMusicVolume(0.5f);
    clock->ResumeTime(false, 0.0f, false);           // not forced while resuming: ignored
    EXPECT_NEAR(music(), 0.5f, 1e-5f) << "no second restore of the configured volumes";
    harness.seconds(1.05);
    EXPECT_FLOAT_EQ(clock->timeScaleInternal(), 1.0f);
    EXPECT_FLOAT_EQ(audio.Level("Pitch_MUSIC"), 1.0f);
    EXPECT_EQ(clock->pauseState, TimeManager::PauseState::resumed);
}

TEST_F(TimeManagerTest, WithoutAudioOnlyTheTimeScaleMoves)
{
    // With no audio manager to reach, the pause must still finish its ease and arrive in the
    // paused state.
    audio.proxy().managerAudioInstance = nullptr;
    clock->ResumeTime(false, 0.0f, true);
    clock->PauseTime(0.1f, true, 1.0f, false, 0.0f, false);
    harness.seconds(1.1);
    EXPECT_FLOAT_EQ(clock->timeScaleInternal(), 0.1f);
    EXPECT_EQ(clock->pauseState, TimeManager::PauseState::paused);
}

TEST_F(TimeManagerTest, TheTickRunsEachUnscaledSecondWhileOnlineOnly)
{
    Counter elapsed;
    // The lambda captures a local by reference while the event is static, so the Remove at the end
    // of the test is required.
    TimeManager::OnElapsedTime.Add(EventKey::Explicit(&elapsed), [&](float s) { elapsed.values.push_back(s); });
    clock->SetLastDateTime(DateTime(2024, 1, 2, 3, 4, 5));
    // A game scale of 0 makes sure that the ticks counted below come from unscaled time.
    harness.SetTimeScale(0.0f);
    harness.seconds(3.0);
    EXPECT_TRUE(elapsed.values.empty());   // offline: the clock stands still

    Settle(*utility);   // a probe still in flight would answer "offline" in the middle of the next part
    utility->currentInternetState = true;
    harness.seconds(3.0);
    // Each online second raises one event of 1 s, moves the recorded date on by a second (from :05
    // to :08) and saves once.
    EXPECT_EQ(elapsed.values, (std::vector<float>{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(clock->lastDateTime(), DateTime(2024, 1, 2, 3, 4, 8));
    EXPECT_EQ(clock->saves, 3);
    TimeManager::OnElapsedTime.Remove(EventKey::Explicit(&elapsed));
}

TEST_F(TimeManagerTest, MinutesCountUnpausedFrameTimeWithLongFramesClamped)
{
    Counter minutes;
    TimeManager::OnNewMintue.Add(EventKey::Explicit(&minutes), [&](int m) { minutes.values.push_back(float(m)); });
    // Each frame counts at most 0.1 s, so ten of them give 1 s instead of 30.
    harness.frames(10, 3.0f);   // ten 3 s frames count 1 s
    EXPECT_NEAR(clock->ticks_seconds, 1.0f, 1e-4f);
    harness.frames(1);          // the clock's first frame has run: pauses reach it now
    harness.pause();
    harness.resume();
    const float before = clock->ticks_seconds;
    harness.frames(1, 0.05f);   // the first frame after a pause counts nothing
    EXPECT_FLOAT_EQ(clock->ticks_seconds, before);
    // About 121 s are counted by the end, so the minute boundary is crossed twice. The first
    // completed minute is reported as 0.
    harness.seconds(120.0);
    EXPECT_EQ(minutes.values, (std::vector<float>{0.0f, 1.0f}));
    TimeManager::OnNewMintue.Remove(EventKey::Explicit(&minutes));
}

TEST_F(TimeManagerTest, ApplyStepRaisesTheGapAndANewDayAtTwentyFourHoursOrMore)
{
    // The gap since the recorded date, whether it raises a new day, and whether applying it must
    // save.
    struct Case { TimeSpan gap; bool newDay; bool saved; };
    const DateTime noon(2024, 3, 10, 12, 0, 0);
    const Case cases[] = {
        {TimeSpan(1, 0, 0, 0), true, true},       // exactly 24 h
        {TimeSpan(23, 59, 0), false, true},       // across midnight: no new day, but saved
        {TimeSpan(0, 10, 0), false, false},       // the same day
        {TimeSpan(40, 0, 0, 0), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap.ToString());
        Counter days;
        Counter elapsed;
        TimeManager::OnNewDay.Add(EventKey::Explicit(&days), [&] { ++days.count; });
        TimeManager::OnElapsedTime.Add(EventKey::Explicit(&elapsed), [&](float s) { elapsed.values.push_back(s); });
        // The case just under a day starts at 00:30, so it ends at 00:29 on the next date: the
        // calendar day changes although 24 hours have not passed.
        const DateTime last = c.gap == TimeSpan(23, 59, 0) ? DateTime(2024, 3, 10, 0, 30, 0) : noon;
        clock->SetLastDateTime(last);
        HoldInternetTime(last + c.gap);
        // Reset just before Init, so that only saves made by the apply step are counted.
        clock->saves = 0;
        clock->Init();
        EXPECT_EQ(days.count, c.newDay ? 1 : 0);
        EXPECT_EQ(clock->saves > 0, c.saved);
        // The whole gap arrives in one raise, 86400 s for the first case, not split into ticks.
        EXPECT_EQ(elapsed.values, std::vector<float>{static_cast<float>(c.gap.TotalSeconds())});
        EXPECT_EQ(clock->lastDateTime(), last + c.gap);
        // No frame runs between holding the time and this line, so the dates can be compared
        // exactly.
        EXPECT_EQ(clock->currentDateTime(), last + c.gap);
        TimeManager::OnNewDay.Remove(EventKey::Explicit(&days));
        TimeManager::OnElapsedTime.Remove(EventKey::Explicit(&elapsed));
    }
}

TEST_F(TimeManagerTest, NothingIsRaisedForAFirstRunWithoutARecordedTime)
{
    Counter events;
    TimeManager::OnNewDay.Add(EventKey::Explicit(&events), [&] { ++events.count; });
    // One counter serves both events, so a raise of either would break the zero below.
    TimeManager::OnElapsedTime.Add(EventKey::Explicit(&events), [&](float) { ++events.count; });
    HoldInternetTime(DateTime(2024, 3, 10, 12, 0, 0));
    // With no recorded date there is nothing to measure a gap from; the held date simply becomes
    // the first record.
    clock->Init();
    EXPECT_EQ(events.count, 0);
    EXPECT_EQ(clock->lastDateTime(), DateTime(2024, 3, 10, 12, 0, 0));
    TimeManager::OnNewDay.Remove(EventKey::Explicit(&events));
    TimeManager::OnElapsedTime.Remove(EventKey::Explicit(&events));
}

TEST_F(TimeManagerTest, InternetTimeFromTheServerRaisesANewDayAfterMoreThanADay)
{
    Counter days;
    TimeManager::OnNewDay.Add(EventKey::Explicit(&days), [&] { ++days.count; });
    server.SetDate("Tue, 02 Jan 2024 03:04:05 GMT");
    DateTime sent;
    ASSERT_TRUE(DateTime::TryParseExact("Tue, 02 Jan 2024 03:04:05 GMT", "ddd, dd MMM yyyy HH:mm:ss 'GMT'", sent));
    // The internet time is kept in local time, so the header's GMT date is converted first;
    // otherwise the machine's time zone would alter the 25 hour gap.
    clock->SetLastDateTime(sent.ToLocalTime().AddHours(-25.0));
    utility->CustomInit();
    Settle(*utility);
    EXPECT_EQ(days.count, 1);
    // The clock runs on after the reply arrives, so a few hundredths of a second are allowed.
    EXPECT_NEAR((clock->currentDateTime() - sent.ToLocalTime()).TotalSeconds(), 0.0, 0.05);
    TimeManager::OnNewDay.Remove(EventKey::Explicit(&days));
}

TEST_F(TimeManagerTest, ConnectivityIsRelayedOnlyOnceTheClockHoldsADate)
{
    std::vector<bool> relayed;
    TimeManager::OnInternetStateChanged.Add(EventKey::Explicit(&relayed), [&](bool s) { relayed.push_back(s); });
    // Raised by hand, which leaves the utility's own state offline; that is why Init relays false
    // before the second raise relays true.
    InternetTimeUtility::InternetAvailable.Raise(true);
    EXPECT_TRUE(relayed.empty());
    HoldInternetTime(DateTime(2024, 3, 10, 12, 0, 0));
    clock->Init();   // offline at the apply step: relayed as offline
    InternetTimeUtility::InternetAvailable.Raise(true);
    EXPECT_EQ(relayed, (std::vector<bool>{false, true}));
    TimeManager::OnInternetStateChanged.Remove(EventKey::Explicit(&relayed));
}

TEST_F(TimeManagerTest, BackFromAnApplicationPauseTheGapIsAppliedWhileOnline)
{
    // Pauses reach the clock only after its first frame has run.
    harness.frames(1);
    utility->currentInternetState = true;
    clock->SetLastDateTime(DateTime(2024, 3, 10, 12, 0, 0));
    // The recorded and held dates are equal, so the gap measured later comes entirely from the
    // background hour.
    HoldInternetTime(DateTime(2024, 3, 10, 12, 0, 0));
    clock->saves = 0;
    harness.pause();
    EXPECT_EQ(clock->saves, 1);
    harness.realTime(3600.0);   // an hour in the background
    harness.resume();
    // Coming back reloads the stored data, applies the hour and saves again, which makes the
    // second save.
    EXPECT_EQ(clock->loads, 1);
    EXPECT_EQ(clock->saves, 2);
    EXPECT_NEAR((clock->lastDateTime() - DateTime(2024, 3, 10, 13, 0, 0)).TotalSeconds(), 0.0, 0.05);
}

TEST_F(TimeManagerTest, CountdownTextsComeThroughLocalisationAndHideNumbersOffline)
{
    const std::string tables = harness.dataDir() + "/localization";
    Files::CreateDirectory(tables);
    ASSERT_TRUE(Files::WriteAllText(tables + "/en-US.json", R"({"name": "English", "texts": {
        "str_timer_days_hours": "{0}d {1}h", "str_timer_hours_minutes_seconds": "{0:00}:{1:00}:{2:00}"}})").ok());
    // The package is given the folder after the table has been written into it.
    LocalisationPackage package(tables, "en_US.UTF-8", harness->log());
    GameHostParts parts = GameHost::parts();
    parts.localisation = &package;
    // Puts the changed parts in force for the rest of the test; the package is declared earlier
    // and so outlives this scope.
    GameHostScope withTranslations(parts);
    harness.Spawn<LocalizationManagerImpl>().Initialize(nullptr);
    struct Case { TimeSpan span; bool checkInternet; const char* text; };
    // From one day upwards the text shows days and hours and drops the minutes; below that it
    // shows hours, minutes and seconds. Each text starts with a space.
    const Case cases[] = {
        {TimeSpan(2, 5, 10, 0), false, " 2d 5h"},
        {TimeSpan(1, 0, 0, 0), false, " 1d 0h"},
        {TimeSpan(23, 59, 59), false, " 23:59:59"},
        {TimeSpan(0, -1, -2, -3), false, " 01:02:03"},   // shown as its absolute value
        {TimeSpan(2, 5, 10, 0), true, " --d --h"},       // offline
        {TimeSpan(0, 1, 2, 3), true, " --:--:--"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TimeManager::GetFormattedCountdownTime(c.span, c.checkInternet), c.text);
    }
    // The same span and flag now give numbers, so the dashes depend on the connection and not on
    // the flag alone.
    utility->currentInternetState = true;
    EXPECT_EQ(TimeManager::GetFormattedCountdownTime(TimeSpan(2, 5, 10, 0), true), " 2d 5h");
}
