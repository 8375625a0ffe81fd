// The ad debug panels on the interface scene over a started facade: inert until the services are up, then the
// active placements in green or red from the next frame, the remote delivery flags, reward, time servers and
// popup time left; the inspector button's error line.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../ui/UiSceneFixture.h"
#include "AdsRig.h"
#include "frame/GameHost.h"
#include "frame/InitializationController.h"
#include "frame/InternetTimeUtility.h"
#include "frame/TimeManagerImpl.h"
#include "monetization/ads/AdsTestSuite.h"
#include "monetization/ads/DebugTimers.h"
#include "monetization/ads/DebugTriggerMasks.h"
#include "monetization/ads/DebugTriggerMasksRemote.h"
#include "monetization/ads/TorvaneAds.h"
#include "monetization/store/ManagerPopups.h"

namespace {
// Puts a local ads network into the game host's parts over a ready interface scene and starts the
// ads on top. The parts hold the network as a plain pointer, so the fixture owns it and has to
// keep it alive for as long as the host scope stands.
struct AdPanelScene : UiSceneFixture {
    std::unique_ptr<LocalAdsNetwork> network;
    std::unique_ptr<GameHostScope> host;
    Refactor::TorvaneAds* ads = nullptr;

    void SetUp() override
    {
        UiSceneFixture::SetUp();
        network = MakeLocalAdsNetwork(engine().mainThread(), engine().log());
        // Copied from the parts in force, so the new scope swaps the ads network and leaves the
        // rest as the base fixture set it up.
        GameHostParts parts = GameHost::parts();
        parts.ads = network.get();
        host = std::make_unique<GameHostScope>(parts);
        ads = &AdsRig::Start(engine());
    }
    void TearDown() override
    {
        // The reverse of SetUp: the scope that carries the network's pointer goes first, then the
        // scene with its panels, and the network itself last.
        host.reset();
        UiSceneFixture::TearDown();
        network.reset();
    }
    template <class T>
    T& Panel(const std::string& name)
    {
        GameObject& object = engine().CreateGameObject(name);
        T& panel = object.AddComponent<T>();
        GameObject& label = engine().CreateGameObject(name + "Label", object.transform());
        // The slot is filled after AddComponent has returned, so a panel cannot count on having
        // its label at the moment it is added.
        panel.lb_trigger_mask = label.AddComponent<Text>();
        return panel;
    }
    Text& Label(GameObject& parent, Ref<Text>& slot, const std::string& initial = "template")
    {
        // The starting text tells a label the panel has written from one it left alone: "template"
        // still standing after a frame means no write.
        Text& text = engine().CreateGameObject("Label", parent.transform()).AddComponent<Text>();
        text.SetText(initial);
        slot = text;
        return text;
    }
};

TEST_F(AdPanelScene, AnAddedPlacementTurnsGreenInBothTriggerPanelsTheNextFrame)
{
    harness->Spawn<InitializationController>();
    DebugTriggerMasks& masks = Panel<DebugTriggerMasks>("Masks");
    DebugTriggerMasksRemote& remote = Panel<DebugTriggerMasksRemote>("Remote");
    // Taken away before the first frame so that both panels draw it red first; the green text
    // later then proves a redraw and not just a first drawing.
    ads->RemovePlacement(Network_Analytic_Placement::i_garage);
    Frames(1);
    const std::string off = "i_garage\t<color=red>False</color> \n";
    const std::string on = "i_garage\t<color=green>True</color> \n";
    for (DebugTriggerMasks* panel : {&masks, static_cast<DebugTriggerMasks*>(&remote)}) {
        const std::string& text = panel->lb_trigger_mask->text();
        // rfind limited to position 0 can match at the very start alone, which makes this a prefix
        // check.
        EXPECT_EQ(text.rfind("i_pause\t", 0), 0u) << "NONE is left out; the placements follow in order";
        EXPECT_NE(text.find(off), std::string::npos) << text;
    }
    ads->AddPlacement(Network_Analytic_Placement::i_garage);
    Frames(1);
    EXPECT_NE(masks.lb_trigger_mask->text().find(on), std::string::npos);
    EXPECT_NE(remote.lb_trigger_mask->text().find(on), std::string::npos);
}

// Unlike the other panel tests, this one spawns no InitializationController and raises its event
// by hand, so the test picks the moment at which the panel may start writing.
TEST_F(AdPanelScene, APanelMadeBeforeTheServicesAreUpShowsNothingUntilThen)
{
    DebugTriggerMasks& masks = Panel<DebugTriggerMasks>("Masks");
    masks.lb_trigger_mask->SetText("template");
    Frames(2);
    EXPECT_EQ(masks.lb_trigger_mask->text(), "template");
    InitializationController::PostCoppaServicesInitialized.Raise();
    Frames(1);
    EXPECT_NE(masks.lb_trigger_mask->text().find("i_pause"), std::string::npos);
}

TEST_F(AdPanelScene, TheTimersPanelShowsTheRemoteFlagsRewardServersAndPopupTime)
{
    harness->Spawn<InitializationController>();
    InternetTimeUtility& internet = harness->Spawn<InternetTimeUtility>();
    harness->Spawn<TimeManagerImpl>().internetTimeUtiliy = internet;
    ManagerPopups& popups = harness->Spawn<ManagerPopups>();
    // As a float, 150.7 is held as about 150.699997, so the expected "150.7" also pins that the
    // panel rounds the number for display.
    RemoteConfig::instance()->inGameData->remoteParams.currency_reward = 150.7f;
    GameObject& object = engine().CreateGameObject("Timers");
    DebugTimers& timers = object.AddComponent<DebugTimers>();
    Text& pause = Label(object, timers.lb_intersitial_pause);
    Text& videos = Label(object, timers.lb_max_videos_per_hour);
    Text& reward = Label(object, timers.lb_curency_reward);
    Text& servers = Label(object, timers.lb_time_servers);
    Text& popupTime = Label(object, timers.lb_popups_timer);
    // A slot the panel is given but must not write: its text has to survive the frame that fills
    // the others.
    Text& unwritten = Label(object, timers.lb_intersitial_generic_timer, "kept");

    internet.serverList.clear();
    popups.popupTimer = 0.0f;
    Frames(1);
    EXPECT_EQ(pause.text(), "True") << "the rig delivers every placement";
    EXPECT_EQ(videos.text(), "obsoleto");
    EXPECT_EQ(reward.text(), "150.7");
    EXPECT_EQ(servers.text(), "") << "no servers, no text";
    EXPECT_EQ(popupTime.text(), "over");
    EXPECT_EQ(unwritten.text(), "kept");

    internet.serverList = {"a.example", "b.example"};
    // A million is far more than one frame can take off, so time is still left after it. The check
    // below rules out "over" and leaves the exact text open.
    popups.popupTimer = 1.0e6f;
    Frames(1);
    EXPECT_EQ(servers.text(), " - a.example - b.example");
    EXPECT_NE(popupTime.text(), "over");
}

TEST(AdsTestSuiteInspector, AnInspectorThatCannotOpenIsOneErrorLine)
{
    struct Refusing : AdsNetwork {
        void Initialize(std::function<void(const AdsInitStatus&)>) override {}
        void Load(AdFormat, const std::string&, const AdRequest&, std::function<void(const AdError*)>) override {}
        bool IsLoaded(AdFormat, const std::string&) const override { return false; }
        void Show(AdFormat, const std::string&, AdShowCallbacks) override {}
        void Hide(AdFormat, const std::string&) override {}
        void Destroy(AdFormat, const std::string&) override {}
        void SetRequestConfiguration(const AdsRequestConfiguration&) override {}
        void SetConsent(const std::string&, const std::string&, const std::string&, bool) override {}
        void OpenAdInspector(std::function<void(const AdError*)> closed) override
        {
            const AdError error{0, "Not started.", "test"};
            ++opened;
            // The error lives on this stack frame, so the pointer is good only while the callback
            // runs. The counter goes up before the comparison: call 1 gets the error, call 2 gets
            // null, which stands for no error.
            closed(opened == 1 ? &error : nullptr);
        }
        int opened = 0;
    } network;
    // The harness is given the network's address, so the network is declared first and destroyed
    // after it.
    GameHarness harness{GameHostParts{.ads = &network}};
    AdsTestSuite& suite = harness.Spawn<AdsTestSuite>();
    suite.ShowAdInspector();
    suite.ShowAdInspector();
    EXPECT_EQ(network.opened, 2);
    EXPECT_TRUE(harness->log().Contains("Error opening AdInspector: Not started."));
}
}  // namespace
