#include <gtest/gtest.h>

#include "Backends.h"
#include "EngineHarness.h"
#include "platform/audio.h"
#include "platform/rendering.h"
#include "platform/ui_toolkit.h"

// The app's one choice gives a headless run every device the game's models need, each chosen once.
TEST(Backends, AHeadlessRunGetsEveryDeviceFromTheApp)
{
    EngineHarness harness;
    AppOptions options;
    options.headless = true;
    AppBackends backends;
    std::string whyNot;
    ASSERT_TRUE(OpenDisplay(options, backends, whyNot)) << whyNot;
    ASSERT_TRUE(InstallBackends(harness.engine(), options, backends, whyNot)) << whyNot;
    EXPECT_NE(RenderWorld::Of(harness.engine()), nullptr);
    EXPECT_NE(Input::Of(harness.engine()), nullptr);
    EXPECT_NE(backends.scriptedInput, nullptr);
    EXPECT_NE(UiSystem::Of(harness.engine()), nullptr);
    EXPECT_NE(Audio(harness.engine()), nullptr);
    for (const LogEntry& line : harness->log().Recent()) EXPECT_NE(line.type, LogType::Error) << line.message;
}
