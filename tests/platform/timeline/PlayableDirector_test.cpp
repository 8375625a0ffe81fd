/*
 * Checks how a PlayableDirector steps a timeline: when it ends, what its speed and the game's time
 * scale do to it, and how its tracks switch objects and virtual cameras. The tests build small
 * timelines, start the director and let the harness run frames of a fixed length, then compare the
 * director's time, its playing state and the number of stopped events. A timeline lasts until the
 * end of its last clip, so the clip times decide the expected values.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "EngineHarness.h"
#include "platform/camera.h"
#include "platform/timeline.h"
#include "platform/virtual_camera.h"

namespace {

constexpr float kFrame = 0.125f;   // a binary fraction: the summed times stay exact

// One engine with one director whose stopped events are counted. The harness is declared first
// because the director reference is initialised from it, and the counting listener holds this
// fixture's address, so a fixture is used where it was made.
struct DirectorFixture {
    EngineHarness harness;
    PlayableDirector& director = harness.Spawn<PlayableDirector>();
    int stops = 0;

    DirectorFixture()
    {
        director.stopped.Add(EventKey::Explicit(this), [this](PlayableDirector&) { ++stops; });
    }
    void Use(std::shared_ptr<TimelineAsset> asset) { director.playableAsset = std::move(asset); }
    void Run(double seconds) { harness.seconds(seconds, kFrame); }
};

// The target is kept as a plain pointer in the track, so the object has to exist for as long as
// the timeline plays. Clips are pairs of start and length in seconds: {3.0, 1.0} covers 3 s to 4
// s.
std::shared_ptr<TimelineAsset> ActivationTimeline(GameObject& target, std::vector<TimelineClip> clips)
{
    auto asset = std::make_shared<TimelineAsset>();
    asset->activationTracks.push_back({&target, std::move(clips)});
    return asset;
}

// A single clip from 0 with length 2 makes the duration 2 s.
std::shared_ptr<TimelineAsset> TwoSecondTimeline(EngineHarness& harness)
{
    return ActivationTimeline(harness->CreateGameObject("Prop"), {{0.0, 2.0}});
}

TEST(PlayableDirector, EndOfTimelineFollowsWrapModeAndSpeed)
{
    struct Case { DirectorWrapMode mode; double speed; double after; bool playing; double time; int stops; };
    // The pairs for None look one frame before the end and at the end. At speed 1 the 15th frame
    // gives 15 x 0.125 = 1.875, still playing, and the 16th reaches 2.0 and stops. At half speed
    // 3.875 s of game time give 1.9375 of timeline time.
    const Case cases[] = {
        {DirectorWrapMode::None, 1.0, 1.875, true, 1.875, 0},
        {DirectorWrapMode::None, 1.0, 2.0, false, 0.0, 1},   // stopped by itself on reaching the end, back at 0
        {DirectorWrapMode::Hold, 1.0, 5.0, true, 2.0, 0},    // holds the last frame, still playing
        {DirectorWrapMode::None, 0.5, 3.875, true, 1.9375, 0},   // half speed: a 2 s timeline lasts 4 s
        {DirectorWrapMode::None, 0.5, 4.0, false, 0.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", after " << c.after << " s");
        DirectorFixture fixture;
        fixture.Use(TwoSecondTimeline(fixture.harness));
        fixture.director.extrapolationMode = c.mode;
        fixture.director.Play();
        fixture.director.RebuildGraph();
        // Set only after RebuildGraph, because a speed set without a graph is refused and the
        // half-speed cases would run at 1.
        fixture.director.SetRootPlaybackSpeed(c.speed);
        fixture.Run(c.after);
        EXPECT_EQ(fixture.director.IsPlaying(), c.playing);
        EXPECT_NEAR(fixture.director.time(), c.time, 1e-6);
        EXPECT_EQ(fixture.stops, c.stops);
    }
}

TEST(PlayableDirector, StopRaisesStoppedOnceAndOnlyWhilePlaying)
{
    DirectorFixture fixture;
    fixture.Use(TwoSecondTimeline(fixture.harness));
    // Stopping a director that never played raises nothing.
    fixture.director.Stop();
    EXPECT_EQ(fixture.stops, 0);
    fixture.director.Play();
    fixture.Run(0.5);
    fixture.director.Stop();
    // The second call finds the director already stopped, so the count stays at 1.
    fixture.director.Stop();
    EXPECT_EQ(fixture.stops, 1);
    EXPECT_FALSE(fixture.director.IsPlaying());
    EXPECT_EQ(fixture.director.time(), 0.0);
}

TEST(PlayableDirector, SettingTheTimeToTheEndStopsAtTheNextStep)
{
    DirectorFixture fixture;
    fixture.Use(TwoSecondTimeline(fixture.harness));
    fixture.director.extrapolationMode = DirectorWrapMode::None;
    fixture.director.Play();
    fixture.director.SetTime(99.0);
    // 99 is limited to the duration. The time still reads 2.0 and not 0, so the stop has not
    // happened inside SetTime; the next frame brings it.
    EXPECT_EQ(fixture.director.time(), 2.0);
    fixture.harness.frames(1, kFrame);
    EXPECT_EQ(fixture.stops, 1);
}

TEST(PlayableDirector, SpeedNeedsAGraphAndAFreshPlayStartsAtNormalSpeed)
{
    DirectorFixture fixture;
    fixture.Use(TwoSecondTimeline(fixture.harness));
    fixture.director.SetRootPlaybackSpeed(0.5);   // no graph yet: refused
    EXPECT_EQ(fixture.director.rootPlaybackSpeed(), 1.0);

    // Building the graph is enough to accept a speed, even before Play, and the first Play keeps
    // it: 1 s of game time moves the timeline by 0.5.
    fixture.director.RebuildGraph();
    fixture.director.SetRootPlaybackSpeed(0.5);
    fixture.director.Play();
    fixture.Run(1.0);
    EXPECT_NEAR(fixture.director.time(), 0.5, 1e-6);

    // Stop ends that: the next Play runs at speed 1 again, so the same second now gives 1.0.
    fixture.director.Stop();
    fixture.director.Play();
    fixture.Run(1.0);
    EXPECT_NEAR(fixture.director.time(), 1.0, 1e-6);
}

TEST(PlayableDirector, ActivationTrackKeepsItsObjectActiveInsideClipsOnly)
{
    DirectorFixture fixture;
    EngineHarness& harness = fixture.harness;
    GameObject& prop = harness->CreateGameObject("Prop");
    // Clips at 1 s to 2 s and 3 s to 4 s, with a gap before each, so the object has to be switched
    // off as well as on.
    fixture.Use(ActivationTimeline(prop, {{1.0, 1.0}, {3.0, 1.0}}));
    fixture.director.extrapolationMode = DirectorWrapMode::None;
    fixture.director.Play();
    EXPECT_FALSE(prop.activeSelf()) << "evaluated at once at time 0";
    struct Step { double until; bool active; };
    for (const Step& step : {Step{1.5, true}, Step{2.5, false}, Step{3.5, true}}) {
        // The engine's clock can stand for the timeline's here, since Play came at time 0 and the
        // speed is 1. The runs are 1.5, 1.0 and 1.0 s long.
        fixture.Run(step.until - harness->time().time());
        EXPECT_EQ(prop.activeSelf(), step.active) << "at " << step.until << " s";
    }
    // From 3.5 s to 4.5 s, past the end at 4 s where the director stops.
    fixture.Run(1.0);
    EXPECT_EQ(fixture.stops, 1);
    EXPECT_TRUE(prop.activeSelf()) << "the last evaluated state stays after the end";
}

TEST(PlayableDirector, RunsOnGameTimeAndNotWhileDisabled)
{
    DirectorFixture fixture;
    fixture.Use(TwoSecondTimeline(fixture.harness));
    fixture.director.Play();
    fixture.harness.SetTimeScale(0.0f);
    fixture.Run(1.0);
    EXPECT_EQ(fixture.director.time(), 0.0);
    fixture.harness.SetTimeScale(1.0f);
    fixture.director.SetEnabled(false);
    fixture.Run(1.0);
    EXPECT_EQ(fixture.director.time(), 0.0);
    // Neither a time scale of 0 nor being disabled ends playback: the time stands still but the
    // director still counts as playing.
    EXPECT_TRUE(fixture.director.IsPlaying());
}

TEST(PlayableDirector, AThrowingStoppedListenerIsReportedAndTheOtherDirectorsGoOn)
{
    DirectorFixture fixture;
    fixture.Use(TwoSecondTimeline(fixture.harness));
    fixture.director.extrapolationMode = DirectorWrapMode::None;
    // The extra number gives this listener a key apart from the fixture's counting one, so both
    // are registered for the same event.
    fixture.director.stopped.Add(EventKey::Explicit(&fixture, 1),
                                 [](PlayableDirector&) { throw std::runtime_error("listener failed"); });
    PlayableDirector& other = fixture.harness->CreateGameObject("Other").AddComponent<PlayableDirector>();
    other.playableAsset = TwoSecondTimeline(fixture.harness);
    fixture.director.Play();
    other.Play();
    fixture.Run(3.0);
    EXPECT_TRUE(fixture.harness->log().Contains("listener failed"));
    EXPECT_EQ(fixture.stops, 1);
    // The first director stops at 2 s and its listener throws in that frame. The other one must
    // still get its step to 2.0, where its default wrap mode leaves it for the rest of the 3 s.
    EXPECT_EQ(other.time(), 2.0) << "still stepped after the first director's listener threw";
}

TEST(PlayableDirector, PlayWithoutATimelineIsRefused)
{
    DirectorFixture fixture;
        fixture.director.Play();
    EXPECT_FALSE(fixture.director.IsPlaying());
    EXPECT_EQ(fixture.director.duration(), 0.0);
}

TEST(PlayableDirector, CameraTrackMakesItsClipsCamerasLiveThenLetsGo)
{
    DirectorFixture fixture;
    EngineHarness& harness = fixture.harness;
    GameObject& real = harness->CreateGameObject("Main Camera");
    real.AddComponent<Camera>();
    CameraBrain& brain = real.AddComponent<CameraBrain>();
    auto makeCamera = [&](const char* name, int priority) -> VirtualCamera& {
        VirtualCamera& camera = harness->CreateGameObject(name).AddComponent<VirtualCamera>();
        camera.priority = priority;
        return camera;
    };
    // Gameplay outranks both shots, so by priority alone neither could become live; only the track
    // can bring them up.
    VirtualCamera& gameplay = makeCamera("Gameplay", 20);
    VirtualCamera& first = makeCamera("Shot1", 0);
    VirtualCamera& second = makeCamera("Shot2", 0);
    auto asset = std::make_shared<TimelineAsset>();
    asset->cameraTracks.push_back({nullptr, {{{0.0, 1.0}, &first}, {{1.0, 1.0}, &second}}});   // no brain bound
    fixture.Use(asset);
    // With None the director stops at 2 s, so the track has let go of its cameras before the last
    // check at 2.5 s.
    fixture.director.extrapolationMode = DirectorWrapMode::None;

    fixture.Run(0.2);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &gameplay);
    fixture.director.Play();
    struct Step { double until; VirtualCamera* live; };
    for (const Step& step : {Step{0.5, &first}, Step{1.5, &second}, Step{2.5, &gameplay}}) {
        // Measured from the director's own time, because the engine's clock was already running
        // before Play.
        fixture.Run(step.until - fixture.director.time());
        EXPECT_EQ(brain.ActiveVirtualCamera(), step.live) << "at " << step.until << " s of the timeline";
        EXPECT_TRUE(step.live->IsLive());
    }
    EXPECT_FALSE(first.IsLive());
    EXPECT_FALSE(second.IsLive());
}

}  // namespace
