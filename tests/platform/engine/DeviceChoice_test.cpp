/*
 * Pins that render, input and audio devices come solely from an explicit install. A second install
 * must return the existing system with its first device and log an error that names the calling
 * file. Before an install the lookups give null, and components that need the device do nothing
 * until it arrives.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EngineHarness.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/rendering.h"

// The app chooses each device once; a later install keeps the first device and says who tried.
TEST(DeviceChoice, ASecondDeviceIsDroppedWithAnErrorNamingItsCaller)
{
    EngineHarness harness;
    Engine& engine = harness.engine();
    RenderWorld& world = RenderWorld::Install(engine, MakeNullRenderBackend());
    Input& input = Input::Install(engine, MakeScriptedInputBackend());
    AudioSystem& audio = AddAudio(engine, MakeNullAudioBackend());
    // Each check installs again and compares addresses: both the system and its backend must be
    // the same objects as before.
    struct Case { const char* kind; std::function<bool()> keepsTheFirst; };
    const Case cases[] = {
        {"render", [&] {
             RenderBackend* first = &world.backend();
             return &RenderWorld::Install(engine, MakeNullRenderBackend()) == &world && &world.backend() == first;
         }},
        {"input", [&] {
             InputBackend* first = &input.backend();
             return &Input::Install(engine, MakeScriptedInputBackend()) == &input && &input.backend() == first;
         }},
        {"audio", [&] {
             AudioBackend* first = &audio.backend();
             return &AddAudio(engine, MakeNullAudioBackend()) == &audio && &audio.backend() == first;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_TRUE(c.keepsTheFirst());
        // The error has to be the newest entry, so nothing else may be logged after the refused
        // install.
        const std::vector<LogEntry> lines = engine.log().Recent();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().type, LogType::Error);
        EXPECT_NE(lines.back().message.find(std::string("The ") + c.kind + " device was already chosen"),
                  std::string::npos)
            << lines.back().message;
        EXPECT_NE(lines.back().message.find("DeviceChoice_test.cpp:"), std::string::npos) << lines.back().message;
    }
}

// Without the app's choice there is no device at all: the systems that need one are absent until it comes.
TEST(DeviceChoice, NothingMakesADeviceOnFirstUse)
{
    EngineHarness harness;
    AudioSource& source = harness.Spawn<AudioSource>();
    // One channel at 44100 samples a second makes a clip of one second, so playback is still under
    // way after the half second below.
    source.SetClip(AudioClip::Create("clip", 44100, 1, 44100));
    source.Play();
    harness.Spawn<AudioListener>();
    harness.frames(2);
    EXPECT_EQ(Audio(harness.engine()), nullptr);
    EXPECT_EQ(RenderWorld::Of(harness.engine()), nullptr);
    EXPECT_EQ(Input::Of(harness.engine()), nullptr);
    EXPECT_FALSE(source.isPlaying()) << "a source with no audio system stays silent and still";

    AddAudio(harness.engine(), MakeNullAudioBackend());   // enabled sources join the system when it comes
    // The earlier Play left nothing pending, so the source has to be started again once the system
    // exists.
    source.Play();
    harness.seconds(0.5);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_GT(source.time(), 0.4f);
}
