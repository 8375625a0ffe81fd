// The developer builds' silent-benchmark test scene: it runs the benchmark and shows both passes' results, and
// its sample screen answers its set-up only when asked to.
#include "StartupFixture.h"
#include "content/Content.h"
#include "content/testscenes/SilentBenchTestScene.h"
#include "frame/BuildFlavour.h"
#include "platform/ui_text.h"
#include "ui/navigation/ExampleScreen.h"
#include "ui/navigation/UINavigationManager.h"
#include "world/quality/SilentBenchManager.h"
#include "world/quality/TestCompression.h"
#include "world/quality/TestSilentBench.h"

using SilentBenchTestScene = StartupFixture;

// The scene is loaded by name and given a frame before its objects are looked up. Steps of 1/32 s
// for 3 s make 96 frames, the time both passes have to finish in. The ASSERT lines end the test at
// once, so bench is not read when null.
TEST_F(SilentBenchTestScene, RunsTheBenchmarkAndShowsBothPassesResults)
{
    ASSERT_TRUE(IsDeveloperBuild());
    RegisterContent(engine());
    engine().scenes().LoadScene(kSilentBenchTestSceneName);
    game->frames(1);
    ASSERT_NE(engine().FindObjectOfType<TestCompression>(), nullptr);
    const TestSilentBench* bench = engine().FindObjectOfType<TestSilentBench>();
    ASSERT_NE(bench, nullptr);
    EXPECT_EQ(engine().targetFrameRate(), TestSilentBench::kTargetFrameRate);
    game->seconds(3.0, 1.0f / 32.0f);   // frame times exact in binary: both passes read 32 fps
    EXPECT_TRUE(engine().log().Contains("OnBenchResult 32"));
    // rfind with start position 0 can match only at the very beginning, so this is a starts-with
    // check: 0 means the text opens with the GPU result.
    EXPECT_EQ(bench->gpuText->text().rfind("**GPU 32", 0), 0u) << bench->gpuText->text();
    EXPECT_NE(bench->gpuText->text().find(" -- 0"), std::string::npos) << "the rounded frame time";
    EXPECT_EQ(bench->cpuText->text().rfind("**CPU 32", 0), 0u) << bench->cpuText->text();
}

// Showing the screen is a request that stays open: three frames later it is still not the current
// one. The call to OtherConfiguration releases it, and within three more frames it becomes
// current.
TEST_F(SilentBenchTestScene, TheSampleScreenShowsOnlyOnceItsOtherConfigurationAnswers)
{
    RegisterContent(engine());
    engine().scenes().LoadScene(kSilentBenchTestSceneName);
    game->frames(1);
    UINavigationManager& navigation = *UINavigationManager::instance();
    ExampleScreen* screen = engine().FindObjectOfType<ExampleScreen>(true);
    ASSERT_NE(screen, nullptr);
    navigation.ShowScreen<ExampleScreen>();
    game->frames(3);
    EXPECT_NE(navigation.GetCurrentScreen(), screen) << "waiting for its set-up";
    screen->OtherConfiguration();
    game->frames(3);
    EXPECT_EQ(navigation.GetCurrentScreen(), screen);
}
