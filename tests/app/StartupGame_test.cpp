// The whole game's start-up in the hand-driven engine: the game's content and the platform objects the app
// attaches, with one service after the consent that never finishes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "../frame/startup/StartupFixture.h"
#include "HeadlessDevices.h"
#include "LabelFit.h"
#include "ScriptButtons.h"
#include "content/Content.h"
#include "content/setup/PersistentManagers.h"
#include "frame/CoppaManager.h"
#include "frame/InitializationController.h"
#include "frame/remote_config/LocalDefaultTexts.h"
#include "frontend/garagescene/GarageCamera.h"
#include "frontend/menu/MainMenuLogic.h"
#include "platform/culture.h"
#include "platform/links.h"
#include "platform/localisation.h"
#include "platform/physics.h"
#include "platform/remote_config.h"
#include "platform/render_backend.h"
#include "platform/rendering.h"
#include "platform/ui_toolkit.h"
#include "playerdata/SaveCipherSettings.h"
#include "ui/navigation/UINavigationManager.h"

namespace {
// Starts when asked and never reports initialized.
class NeverReady : public Component, public ManagerableBase {
public:
    // Drops the completion callback, so the controller can only give up waiting. Each call is
    // noted, which makes the list a record of the attempts.
    void Initialize(std::function<void()>) override { attemptStarts.push_back(engine().time().unscaledTime()); }
    std::vector<double> attemptStarts;   // unscaled seconds
};

// Adds the app's own platform objects to the start-up fixture. The setup order matters:
// StartEngine builds and attaches the parts, and SetUp then adds the UI, physics and content to
// the running engine.
struct GameFixture : StartupFixture {
    std::unique_ptr<ProtectedPrefs> protectedPrefs;
    std::unique_ptr<LinkOpener> links;
    std::unique_ptr<LocalisationPackage> localisation;
    std::unique_ptr<CultureSettings> culture;
    std::unique_ptr<RemoteConfigClient> remoteConfig;
    LocalDefaultTextsLoad remoteConfigTexts = LoadLocalDefaultTexts(DefaultAssetsDir());

    // Can be called before every object exists: a part not built yet is passed as a null pointer,
    // as remoteConfig is until the engine runs.
    GameHostParts Parts() override
    {
        GameHostParts parts = StartupFixture::Parts();
        parts.protectedPrefs = protectedPrefs.get();
        parts.links = links.get();
        parts.localisation = localisation.get();
        parts.culture = culture.get();
        parts.remoteConfig = remoteConfig.get();
        parts.remoteConfigTexts = &remoteConfigTexts;
        return parts;
    }
    void StartEngine() override
    {
        const SaveCipherSettings& cipher = SaveCipherSettings::Build();
        protectedPrefs = std::make_unique<ProtectedPrefs>(dataDir + "/protected_prefs.json", cipher.key, cipher.iv, logger);
        links = MakeLoggingLinkOpener(logger);
        localisation = std::make_unique<LocalisationPackage>(DefaultAssetsDir() + "/localization", "en_US", logger);
        culture = std::make_unique<CultureSettings>(CultureInfo::Invariant());
        // The client below takes the engine's main thread, so it can only be made after this call,
        // while the objects above need nothing but the logger and the folders.
        StartupFixture::StartEngine();
        // No configuration service is reachable: the fetch fails at once, as without the services app.
        remoteConfig = std::make_unique<RemoteConfigClient>(
            MakeFileRemoteConfigSource(dataDir + "/no-such-template.json", engine().mainThread()), engine().mainThread(),
            logger, RemoteConfigSettings{dataDir + "/remote_config_cache.json", {}});
        // The parts are gathered a second time because remoteConfig was still null in any set
        // gathered before this point.
        GameHostParts parts = Parts();
        parts.engine = &engine();
        GameHost::Attach(parts);   // the harness restores the previous parts when it goes
    }
    void SetUp() override
    {
        StartupFixture::SetUp();
        InstallHeadlessUi(engine());
        AddPhysics(engine());
        RegisterContent(engine());
    }
    void TearDown() override
    {
        // The engine shuts down while the remote config client is still there for the content to
        // use. The client goes next, before the base class takes down what it was built on.
        engine().Shutdown();
        remoteConfig.reset();
        StartupFixture::TearDown();
    }
    // The managers with a service that never finishes right after the crash-report facade.
    void AddNeverReadyService()
    {
        // Has to be called before the first scene is loaded, so that the managers are built from
        // this template. It builds the normal managers first and then adds one object to them.
        engine().RegisterTemplate(kPersistentManagersTemplate, [](GameObject& root) {
            BuildPersistentManagers(root);
            auto* controller = root.GetComponent<InitializationController>();
            GameObject& object = root.engine().CreateGameObject("NeverReady", root.transform());
            object.AddComponent<NeverReady>();
            // Index 1 leaves only the first service ahead of this one. The others come after it in
            // the list, so they start only if a time-out lets the pass go on.
            controller->postCoppaServices.insert(controller->postCoppaServices.begin() + 1, Ref<GameObject>(object));
        });
    }
    // Runs until the consent popup takes taps.
    void UntilTheConsentCanBeAccepted()
    {
        // Steps the game one second at a time, for at most 30 simulated seconds, and stops as soon
        // as the popup can be pressed.
        for (int second = 0; second < 30 && !PressableAccept(); ++second) game->seconds(1.0);
        ASSERT_TRUE(PressableAccept()) << "no consent popup to accept";
    }
    bool PressableAccept()
    {
        // Being the current popup is not enough, since navigation may have its input disabled at
        // that moment. With no popup open the cast gives null and the answer is false.
        UINavigationManager* navigation = UINavigationManager::instance();
        return navigation && dynamic_cast<CoppaManager*>(navigation->GetCurrentPopUp()) && navigation->IsInputEnabled();
    }
};
}  // namespace

// Compares two lists kept on the same unscaled clock: when the service was started and when the
// controller gave it up. Attempt i must be followed by time-out i, and that by attempt i + 1.
TEST_F(GameFixture, AServiceThatNeverFinishesAfterTheConsentTimesOutEvery10SecondsWhileTheOthersStart)
{
    AddNeverReadyService();
    std::vector<double> timeOuts;
    // Subscribed before the scene loads so that no time-out is missed. Time-outs of other managers
    // are filtered out by type.
    InitializationController::ManagerTimeOut.Add(EventKey::Explicit(this), [&](std::type_index type) {
        if (type == std::type_index(typeid(NeverReady))) timeOuts.push_back(engine().time().unscaledTime());
    });
    engine().scenes().LoadScene(FirstSceneName());
    UntilTheConsentCanBeAccepted();
    ASSERT_TRUE(PressButtonNamed(engine(), "CoppaAcceptButton"));
    const double accepted = engine().time().unscaledTime();
    game->seconds(35.0);

    auto* neverReady = engine().FindObjectOfType<NeverReady>();
    ASSERT_NE(neverReady, nullptr);
    // The bounds below explain 35 s: the first attempt starts within 0.5 s, and each round takes
    // about 10 s plus a gap under 1.5 s. The fourth attempt therefore starts between about 30 s
    // and 35 s, and its own time-out could not come before 40 s.
    ASSERT_EQ(timeOuts.size(), 3u);
    ASSERT_EQ(neverReady->attemptStarts.size(), 4u) << "each pass starts it again";
    EXPECT_LT(neverReady->attemptStarts[0] - accepted, 0.5);
    for (std::size_t i = 0; i < timeOuts.size(); ++i) {
        SCOPED_TRACE(i);
        // Both times are read on frame boundaries, hence a tolerance of two frames.
        EXPECT_NEAR(timeOuts[i] - neverReady->attemptStarts[i], 10.0, 2 * EngineHarness::kFrameSeconds);
        // The rest of the pass runs between two attempts: the others start in the meantime.
        EXPECT_GT(neverReady->attemptStarts[i + 1], timeOuts[i]);
        EXPECT_LT(neverReady->attemptStarts[i + 1] - timeOuts[i], 1.5);
    }
    EXPECT_EQ(CountBreadcrumbs("ErrorTimeOut manager NeverReady (" + TypeName<NeverReady>() + ") "), 3u);
    // These services finish although the one ahead of them never does.
    for (const char* other : {"CrashlyticsInit (CrashlyticsInit)", "InAppsManager (InAppsManager)"}) {
        EXPECT_TRUE(HasBreadcrumbStartingWith(std::string("Finish manager ") + other)) << other;
    }
    EXPECT_FALSE(InitializationController::Initialized());
    EXPECT_FALSE(MainMenuLogic::instance()->running) << "the menu waits for every service";
}

// The popup is opened once and its labels are then measured for each size, so both checks look at
// the same texts.
TEST_F(GameFixture, TheConsentPopupFitsItsLabelsAtBothScreenSizes)
{
    engine().scenes().LoadScene(FirstSceneName());
    UntilTheConsentCanBeAccepted();
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        const std::vector<LabelOverflow> overflows = FindOverflowingLabels(engine(), *UiSystem::Of(engine()), width, height);
        EXPECT_TRUE(overflows.empty()) << Describe(overflows);
    }
}
