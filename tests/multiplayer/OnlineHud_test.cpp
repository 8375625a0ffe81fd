// The online HUD and its pause screen as the multiplayer pack builds them: the control panel of the saved
// control type, the lights and traction buttons, the pause through the interstitial, the room-code banner with
// copy and share, the pedals under a finger and a mouse, and the labels at both screen sizes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AdsRig.h"
#include "GameHarness.h"
#include "HeadlessDevices.h"
#include "LabelFit.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "content/Content.h"
#include "content/hud/DrivingToasts.h"
#include "content/multiplayer/OnlineCanvasContent.h"
#include "content/multiplayer/MultiplayerPackContent.h"
#include "frame/LocalizationManager.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frame/assetpacks/AssetBundle.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/templates/IndirectReference_GameObject.h"
#include "multiplayer/car/BasicControl.h"
#include "multiplayer/car/NetVehicleController.h"
#include "multiplayer/match/MultiplayerSettings.h"
#include "multiplayer/match/NetServerInfo.h"
#include "multiplayer/ui/UI_MultiPause.h"
#include "multiplayer/ui/UI_PanelHUD.h"
#include "platform/ads.h"
#include "platform/asset_packs.h"
#include "platform/canvas.h"
#include "platform/clipboard.h"
#include "platform/input.h"
#include "platform/localisation.h"
#include "platform/rect_transform.h"
#include "platform/share.h"
#include "platform/ui_toolkit.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "ui/animation/UITopbar.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/animation/ZavSequence.h"
#include "ui/toasts/AdvancedToastsManager.h"
#include "ui/toasts/UIAdToastGoogle_A.h"
#include "ui/toasts/UIAdToastGoogle_B.h"
#include "platform/physics_rigidbody.h"
#include "platform/wheel_collider.h"
#include "multiplayer/car/NetCarMessages.h"
#include "vehicle/physics/ZAV_VehicleControllerCustom.h"
#include "ui/widgets/CustomMultiToggle.h"

namespace {

// The online canvas made from the pack, with its navigation and top bar, and the online control the pedals drive.
// The drive's ads facade, started on a local ads network whose shown ads close 2 s of `now` after they open.
struct LocalAds {
    // Members are built in the order they are declared: the network first, then the host scope
    // that serves it, then the ads facade started under that scope. Teardown runs the other way,
    // so the scope ends before the network it points to is freed. The clock lambda holds `this`,
    // so the object has to stay where it was built.
    explicit LocalAds(GameHarness& game)
        : network(MakeLocalAdsNetwork(game->mainThread(), game->log(),
                                      {.showSeconds = 2.0, .realSeconds = [this] { return now; }})),
          host(WithAds(network.get())),
          ads(AdsRig::Start(game))
    {
        game.frames(2);
    }
    // Starts from the parts in force and replaces the ads alone, so the English texts the fixture
    // installed stay in place.
    static GameHostParts WithAds(AdsNetwork* served)
    {
        GameHostParts parts = GameHost::parts();
        parts.ads = served;
        return parts;
    }

    // Seconds on the ad network's clock. Game frames do not move it, so a shown ad stays open
    // until a test adds to it.
    double now = 0.0;
    std::unique_ptr<LocalAdsNetwork> network;
    GameHostScope host;
    Refactor::TorvaneAds& ads;
};

// Builds the online canvas out of the multiplayer pack once per test, with scripted input and
// English texts. A test usually calls ShowHud first, then presses buttons by pointer at the
// position CentreOf finds, or calls the HUD directly, and runs frames before it looks at the
// result. The saved control type lives in `record`, and each opening of the pause screen that is
// reported lands in `pauseAccess`.
struct OnlineHud : ::testing::Test {
    PlayerInfo_DAO record;   // outlives the engine: the top bar listens to it until it goes
    GameHarness game;
    LocalisationPackage texts{DefaultAssetsDir() + "/localization", "en_US", game->log()};
    GameHostScope englishTexts{WithTexts(GameHost::parts(), &texts)};
    UiSystem& ui = InstallHeadlessUi(game.engine());
    Input& input = Input::Install(game.engine(), MakeScriptedInputBackend());
    // The cast holds because the line above installed the scripted backend; it gives the tests
    // access to the touches.
    ScriptedInputBackend& fingers = static_cast<ScriptedInputBackend&>(input.backend());
    ManagerPlayerData& players = game.Spawn<ManagerPlayerData>();
    BasicControl* control = nullptr;
    UITopbar* topbar = nullptr;
    UINavigationManager* navigation = nullptr;
    UI_PanelHUD* hud = nullptr;
    std::vector<std::string> pauseAccess;

    // The order matters: the player record is linked before the canvas exists, and the pack is
    // listed as loaded before the reference asks for the canvas in it.
    OnlineHud()
    {
        players.profilePlayerInfo->playerPersistentData = &record;
        game.Spawn<LocalizationManager>();
        auto pack = std::make_shared<AssetBundle>(MultiplayerPackContent::kPack);
        MultiplayerPackContent::BuildPack(*pack, AssetPackContents{.name = MultiplayerPackContent::kPack, .files = {}});
        DeliveryLoader::loadedBundles[MultiplayerPackContent::kPack] = pack;
        OnlineCanvasContent::Register(game.engine());
        control = &game->CreateGameObject("BasicControl").AddComponent<BasicControl>();
        // Pack name and asset name together lead to the builder, so the key used in loadedBundles
        // has to be the same kPack.
        const IndirectReference_GameObject reference{MultiplayerPackContent::kPack, OnlineCanvasContent::kCanvas};
        const TemplateBuilder* builder = reference.LoadAsset();
        // A missing builder is reported and skipped. The fatal ASSERT macros return from the
        // function they are in, which gtest does not support in a constructor.
        EXPECT_NE(builder, nullptr);
        if (builder) (*builder)(game->CreateGameObject(OnlineCanvasContent::kCanvas));
        navigation = UINavigationManager::instance();
        topbar = game->FindObjectOfType<UITopbar>(true);
        EXPECT_NE(navigation, nullptr) << "the canvas brings its navigation";
        ManagerAnalytics::Analytic_MainPause_Access.Add(EventKey::Explicit(this),
                                                        [this](const std::string& where) { pauseAccess.push_back(where); });
    }
    // Clears what lives in statics and would otherwise leak into the next test: the listener, the
    // loaded pack, the settings and the car map that the banner test fills. The body runs before
    // any member is destroyed, so `players` is still there to be unlinked from the record.
    ~OnlineHud() override
    {
        ManagerAnalytics::Analytic_MainPause_Access.Remove(EventKey::Explicit(this));
        players.profilePlayerInfo->playerPersistentData = nullptr;
        DeliveryLoader::loadedBundles.erase(MultiplayerPackContent::kPack);
        MultiplayerSettings::ResetForNewRun();
        NetVehicleController::netVehicleControllers.clear();
    }
    static GameHostParts WithTexts(GameHostParts parts, LocalisationPackage* localisation)
    {
        parts.localisation = localisation;
        return parts;
    }

    // Lets the canvas run two frames before the HUD instance is looked up, then gives the screen
    // change one second to finish. A failed ASSERT here leaves this method and not the test that
    // called it.
    void ShowHud()
    {
        game.frames(2);
        hud = UI_PanelHUD::Instance();
        ASSERT_NE(hud, nullptr);
        navigation->ShowScreen<UI_PanelHUD>();
        game.seconds(1.0);
        ASSERT_EQ(navigation->GetCurrentScreen(), hud);
    }
    // Searches inactive objects too, since the tests also look up hidden panels and tips. The
    // first object with the name wins, and null means there is none.
    GameObject* Find(const std::string& name)
    {
        for (RectTransform* rect : game->FindObjectsOfType<RectTransform>(true))
            if (rect->gameObject().name() == name) return &rect->gameObject();
        return nullptr;
    }
    // The centre in screen pixels, where a pointer has to press. It is worked out at the time of
    // the call, so the object should already be laid out; an unknown name fails the test and gives
    // (0, 0).
    Vector2 CentreOf(const std::string& name)
    {
        const GameObject* object = Find(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? RectTransformUtility::ScreenRect(*object->GetComponent<RectTransform>(), nullptr).center() : Vector2{};
    }
    UiInputSource& pointer() { return ui.events().input(); }
    // Null while another screen is current, so a null check on the result also tells which screen
    // is showing.
    UI_MultiPause* Pause() { return dynamic_cast<UI_MultiPause*>(navigation->GetCurrentScreen()); }
};

}  // namespace

TEST_F(OnlineHud, TheSavedControlTypeShowsItsPanelAndAnyOtherValueNone)
{
    // Both button types share one panel. The value 7 stands for a saved number with no panel: its
    // empty name equals none of the three, so all of them must be hidden.
    const struct { ControlType type; const char* shown; } cases[] = {
        {ControlType::Wheel, "WheelControlType"},
        {ControlType::Accelerometer, "AccelerometerControlType"},
        {ControlType::Buttons, "ButtonsType"},
        {ControlType::Default_buttons, "ButtonsType"},
        {static_cast<ControlType>(7), ""},
    };
    ShowHud();
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        record.SetControlType(c.type);
        // The HUD is already showing, so the changed record has to be applied by hand.
        hud->SetUpControllType();
        for (const char* panel : {"WheelControlType", "AccelerometerControlType", "ButtonsType"})
            EXPECT_EQ(Find(panel)->activeSelf(), std::string(panel) == c.shown) << panel;
    }
}

TEST_F(OnlineHud, ThreeLightOptionsCycleOnOffAutoOnOverFourPresses)
{
    ShowHud();
    ASSERT_EQ(hud->lightsButton->OptionCount(), 3);
    std::vector<CarLightsMode> modes;
    for (int press = 0; press < 4; ++press) {
        pointer().Click(CentreOf("LightsButton"));
        game.frames(1);
        modes.push_back(hud->selectedCarLightMode);
        // The option index and the light mode have to stay the same number, or the button would
        // show one mode while the car uses another.
        EXPECT_EQ(hud->lightsButton->activeOption(), static_cast<int>(hud->selectedCarLightMode));
    }
    // Three options and four presses: the last press wraps round to the mode of the first.
    EXPECT_EQ(modes, (std::vector<CarLightsMode>{CarLightsMode::lights_on, CarLightsMode::lights_off,
                                                CarLightsMode::lights_auto, CarLightsMode::lights_on}));
}

// While the interstitial shows, a second request is not heard: one ad, and one pause screen once it closes.
TEST_F(OnlineHud, TwoQuickPauseRequestsGiveOneInterstitialAndOnePauseScreen)
{
    LocalAds local(game);
    double& now = local.now;
    LocalAdsNetwork& network = *local.network;
    Refactor::TorvaneAds& ads = local.ads;
    AdsRig::Fill(game, network, ads, AdOrchestrator::AdType::interstitial, 1);
    // The test rests on a loaded ad: without one, nothing would be open between the two requests.
    ASSERT_TRUE(ads.IsLoaded(InterstitialController::InterstitialAdUnit::Common));
    int notLoaded = 0;
    Refactor::TorvaneAds::onInterstitialShow_NotLoaded.Add(EventKey::Explicit(&notLoaded),
                                                           [&notLoaded](Network_Analytic_Placement) { ++notLoaded; });
    ShowHud();
    hud->GoToPause();
    hud->GoToPause();
    // `now` is still 0, so the ad stays open through these frames and the HUD is caught in its
    // waiting state.
    game.frames(3);
    EXPECT_TRUE(hud->isBusyPausing);
    EXPECT_FALSE(navigation->userInputEnabled()) << "the taps wait for the ad";
    EXPECT_EQ(navigation->GetCurrentScreen(), hud);
    // 3 s is past the 2 s an ad shows, so the network can close it; the game second after it lets
    // the pause screen open.
    now += 3.0;
    game.seconds(1.0);
    Refactor::TorvaneAds::onInterstitialShow_NotLoaded.Remove(EventKey::Explicit(&notLoaded));
    EXPECT_EQ(notLoaded, 0) << "the second request asked for no ad";
    ASSERT_NE(Pause(), nullptr);
    // Inactive screens are counted as well, so a second pause screen hidden behind the first would
    // be found.
    EXPECT_EQ(game->FindObjectsOfType<UI_MultiPause>(true).size(), 1u);
    EXPECT_EQ(pauseAccess, std::vector<std::string>{"multiplayer"});
    EXPECT_FALSE(hud->isBusyPausing);
    EXPECT_TRUE(navigation->userInputEnabled());
}

// A request that ends while the driving logic is paused opens nothing and leaves the button free.
TEST_F(OnlineHud, APauseAskedWhileTheDriverIsPausedLeavesTheNextTapFreeToOpenThePauseScreen)
{
    ActionPhaseLogic& driver = game->CreateGameObject("ActionPhaseLogic").AddComponent<ActionPhaseLogic>();
    ShowHud();
    // Set after the HUD is up, so the pause request alone meets the paused driver.
    driver.gameState = ActionPhaseLogic::GameState::Paused;
    hud->GoToPause();
    game.frames(3);
    EXPECT_EQ(navigation->GetCurrentScreen(), hud);
    EXPECT_FALSE(hud->isBusyPausing);
    EXPECT_TRUE(navigation->userInputEnabled());
    EXPECT_TRUE(pauseAccess.empty());
    driver.gameState = ActionPhaseLogic::GameState::PlayMode;
    // A real click this time: it gets through only if the refused request left both the button and
    // the user input free.
    pointer().Click(CentreOf("PauseButton"));
    game.seconds(1.0);
    EXPECT_NE(Pause(), nullptr);
    EXPECT_EQ(pauseAccess, std::vector<std::string>{"multiplayer"});
}

// The pause screen's top bar, back to the match, and leaving only while the taps are on.
TEST_F(OnlineHud, ThePauseScreenGoesBackToTheHudAndLeavesOnlyWhileInputIsOn)
{
    ShowHud();
    hud->GoToPause();
    // No ad is set up in this test, so one second is enough for the pause screen to open.
    game.seconds(1.0);
    UI_MultiPause* pause = Pause();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(topbar->lastKeyToLocalize, UI_MultiPause::kTitleKey);
    EXPECT_EQ(topbar->TopLeftButtonSprite(), UITopbar::TopLeftButtonState::SETTINGS);
    EXPECT_TRUE(topbar->gameObject().activeInHierarchy());

    std::vector<std::string> back, leave;
    ManagerAnalytics::Analytic_MainPause_GoBackToGame.Add(EventKey::Explicit(&back),
                                                          [&back](const std::string& where) { back.push_back(where); });
    ManagerAnalytics::Analytic_MainMenu_Access.Add(EventKey::Explicit(&leave),
                                                   [&leave](const std::string& where) { leave.push_back(where); });
    pointer().Click(CentreOf("GoToGameButton"));
    game.seconds(1.0);
    EXPECT_EQ(navigation->GetCurrentScreen(), hud);
    EXPECT_EQ(back, std::vector<std::string>{"multiplayer_pause_menu"});

    hud->GoToPause();
    game.seconds(1.0);
    // The same object comes back on the second pause, so the screen is reused and `pause` stays
    // valid for the calls below.
    ASSERT_EQ(Pause(), pause);
    navigation->ToggleUserInput(false);
    pause->GoToMainMenu();
    EXPECT_TRUE(leave.empty()) << "input blocked: nothing";
    navigation->ToggleUserInput(true);
    pause->GoToMainMenu();
    // The first call turns user input off, and the check that stopped the blocked call above then
    // drops this one.
    pause->GoToMainMenu();
    EXPECT_EQ(leave, std::vector<std::string>{"multiplayer_pause_menu"}) << "a double tap leaves once";
    EXPECT_FALSE(navigation->userInputEnabled());
    // Both listeners write to vectors on this stack frame, so they have to go before the test
    // returns.
    ManagerAnalytics::Analytic_MainPause_GoBackToGame.Remove(EventKey::Explicit(&back));
    ManagerAnalytics::Analytic_MainMenu_Access.Remove(EventKey::Explicit(&leave));
}

// A finger pressing the brake and sliding onto the throttle lets go of the brake and presses the throttle; the
// mouse presses what it goes down on and does not press what it slides onto.
TEST_F(OnlineHud, AFingerSlidingFromBrakeToThrottleSwapsThePedalsAndTheMouseOnlyPressesWhereItGoesDown)
{
    // Saved before the HUD shows, so that the pedals are the controls on screen when their centres
    // are measured.
    record.SetControlType(ControlType::Default_buttons);
    ShowHud();
    const Vector2 brake = CentreOf("BrakePedal");
    const Vector2 gas = CentreOf("GasPedal");
    // A finger is reported twice, as a touch in the input backend and as a pointer event in the
    // UI, with the same id 0 and the same position. The two have to move together throughout the
    // slide.
    fingers.TouchDown(0, brake);
    pointer().PointerDown(0, brake);
    game.frames(1);
    EXPECT_TRUE(control->brakePressed);
    fingers.TouchMove(0, gas);
    pointer().PointerMove(0, gas);
    game.frames(1);
    EXPECT_FALSE(control->brakePressed);
    EXPECT_TRUE(control->throtlePressed);
    const Image* gasImage = Find("GasPedal")->GetComponent<Image>();
    // The image colour is converted to Color32 first, so both sides are compared in the same byte
    // form.
    EXPECT_EQ(Color32(gasImage->color()), control->pressed_color);
    fingers.TouchUp(0, gas);
    pointer().PointerUp(0, gas);
    game.frames(1);
    EXPECT_FALSE(control->throtlePressed);
    EXPECT_EQ(Color32(gasImage->color()), control->released_color);

    // The mouse sends pointer events alone and no touch, which is what sets it apart from the
    // finger above.
    const int mouse = PointerState::kMousePointerId;
    pointer().PointerMove(mouse, gas);
    pointer().PointerDown(mouse, gas);
    game.frames(1);
    EXPECT_TRUE(control->throtlePressed) << "a mouse press";
    pointer().PointerMove(mouse, brake);
    game.frames(1);
    EXPECT_FALSE(control->throtlePressed);
    EXPECT_FALSE(control->brakePressed) << "the mouse slides without pressing";
    // Ends the press, so no pointer is still down when the fixture is torn down.
    pointer().PointerUp(mouse, brake);
    game.frames(1);
}

// The banner shows the full-room hint at the room's most players; asked again while it shows it starts over;
// copy and share carry the room's code.
TEST_F(OnlineHud, TheRoomCodeBannerHintsAFullRoomRestartsWhenAskedAgainAndCopiesAndSharesTheCode)
{
    LocalShareSheet sheet(game->log());
    // Copies the parts in force and adds the share sheet, so the texts stay. The sheet is declared
    // before the scope and so outlives it.
    GameHostParts parts = GameHost::parts();
    parts.share = &sheet;
    GameHostScope host{parts};
    NetServerInfo info;
    // The static points at a local object, so the last line of the test has to clear it before
    // `info` goes.
    NetServerInfo::instance = &info;
    info.serverCode = "K7Q2ZP9XA";
    ShowHud();
    GameObject& banner = *Find("RoomCodeBanner");
    // Ids 0 to 18 with null cars: the hint depends on how many entries the map has, so no car
    // needs to be built.
    for (std::uint64_t id = 0; id < 19; ++id) NetVehicleController::netVehicleControllers[id] = nullptr;
    pointer().Click(CentreOf("RoomCodeButton"));
    game.frames(1);
    EXPECT_TRUE(banner.activeSelf());
    EXPECT_TRUE(Find("StandardRoomTip")->activeSelf());
    EXPECT_FALSE(Find("FullRoomTip")->activeSelf()) << "19 of 20";
    game.seconds(2.0);
    // Id 19 is the twentieth entry and fills the room. The tip changes when the banner is asked
    // for again.
    NetVehicleController::netVehicleControllers[19] = nullptr;
    hud->ShowRoomCode();
    EXPECT_TRUE(Find("FullRoomTip")->activeSelf());
    EXPECT_FALSE(Find("StandardRoomTip")->activeSelf());
    // This is 4 s after the first request but 2 s after the second. A banner that had not started
    // over would have ended at 3 s.
    game.seconds(2.0);
    EXPECT_TRUE(banner.activeSelf()) << "started over: 2 s into 3 s";
    // Full opacity shows that the fade has not begun either.
    EXPECT_FLOAT_EQ(banner.GetComponent<CanvasGroup>()->alpha(), 1.0f);

    pointer().Click(CentreOf("RoomCopyButton"));
    pointer().Click(CentreOf("RoomShareButton"));
    game.frames(1);
    EXPECT_EQ(Clipboard::Of(game.engine()).Text(), "K7Q2ZP9XA");
    ASSERT_EQ(sheet.requests().size(), 1u);
    EXPECT_EQ(sheet.requests()[0].subject, "Torvane Room Code");
    EXPECT_EQ(sheet.requests()[0].text, "Torvane - Join me with this Code! K7Q2ZP9XA");
    // 2 s and 1.2 s make 3.2 s since the second request, past the banner's 3 s.
    game.seconds(1.2);
    EXPECT_FALSE(banner.activeSelf());
    NetServerInfo::instance = nullptr;
}

// Every label of the HUD and of the pause screen fits at both screen sizes in English, and the room widgets'
// rectangles are there, stretched, each holding its widget.
TEST_F(OnlineHud, TheLabelsFitAtBothScreenSizesAndTheRoomWidgetsSitInTheirSlots)
{
    ShowHud();
    for (const char* slot : OnlineCanvasContent::kSlots) {
        const GameObject* object = Find(slot);
        ASSERT_NE(object, nullptr) << slot;
        EXPECT_GT(object->transform().childCount(), 0) << slot << ": the room widget is built in it";
        const RectTransform& rect = *object->GetComponent<RectTransform>();
        // With anchors apart, a size delta of zero makes the rectangle exactly as large as the
        // area between its anchors, so it stretches with its parent.
        EXPECT_EQ(rect.sizeDelta(), Vector2(0.0f, 0.0f)) << slot;
        EXPECT_NE(rect.anchorMin(), rect.anchorMax()) << slot;
    }
    // Opens the banner so that its labels are measured with the rest; 20 frames later it is still
    // up.
    hud->ShowRoomCode();
    game.frames(20);
    // The first pass measures the HUD and opens the pause screen at its end, which the second pass
    // then measures. The request at the end of the second pass has to leave the pause screen
    // showing.
    for (const char* screen : {"HUD", "pause"}) {
        for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
            SCOPED_TRACE(testing::Message() << screen << " at " << width << " x " << height);
            const std::vector<LabelOverflow> overflows = FindOverflowingLabels(game.engine(), ui, width, height);
            EXPECT_TRUE(overflows.empty()) << Describe(overflows);
        }
        hud->GoToPause();
        game.seconds(1.0);
        ASSERT_NE(Pause(), nullptr);
    }
}

// The countdown toast before an interstitial shows when a countdown ad has loaded or the drive's countdown ends,
// but only while the HUD shows, both countdowns are over and ads are not removed; the remote type picks A or B.
TEST_F(OnlineHud, TheCountdownToastShowsOnlyWhileTheHudShowsWithBothCountdownsOverAndAdsOn)
{
    // The toasts are registered before the manager is created, so they are known by the time it
    // starts.
    RegisterDrivingToasts(game.engine());
    game->CreateGameObject("AdvancedToastsManager").AddComponent<AdvancedToastsManager>();
    LocalAds local(game);
    LocalAdsNetwork& network = *local.network;
    Refactor::TorvaneAds& ads = local.ads;
    // Gives "A", "B", "AB" or an empty string, so comparing with "A" also proves that B is not
    // showing.
    const auto toastShows = [&] {
        const UIAdToastGoogle_A* a = game->FindObjectOfType<UIAdToastGoogle_A>(true);
        const UIAdToastGoogle_B* b = game->FindObjectOfType<UIAdToastGoogle_B>(true);
        return std::string(a && a->IsShowed() ? "A" : "") + (b && b->IsShowed() ? "B" : "");
    };
    const auto countdownLoads = [&] {
        AdsRig::Fill(game, network, ads, AdOrchestrator::AdType::interstitial, 2);
        game.frames(3);
    };
    countdownLoads();
    EXPECT_EQ(toastShows(), "") << "the HUD has not shown yet";
    // Started before the HUD shows, so the screen is up with about 29 s left when the next ads
    // load.
    ads.AddSecondsToTimer(AdRules::CountdownId::ActionPhaseCountdown, 30.0f);
    ShowHud();
    countdownLoads();
    EXPECT_EQ(toastShows(), "") << "the drive's countdown runs";
    // 31 s outlasts the 30 s countdown. No ad is loaded in this step, so it is the countdown's end
    // that brings the toast.
    game.seconds(31.0);
    EXPECT_EQ(toastShows(), "A") << "the countdown's end";
}

// Traction control off shows the drift face; on again, the first face.
TEST_F(OnlineHud, TheTractionButtonSwitchesTheCarsControlAndItsFace)
{
    ActionPhaseLogic& driver = game->CreateGameObject("ActionPhaseLogic").AddComponent<ActionPhaseLogic>();
    GameObject& car = game->CreateGameObject("Car");
    car.AddComponent<Rigidbody>().SetUseGravity(false);
    auto& vehicle = car.AddComponent<Tarmic::ZAV_VehicleControllerCustom>();
    // The driver has to know the car before the button is pressed, since the press is expected to
    // change this vehicle.
    driver.currentVehicleController = vehicle;
    ShowHud();
    // Read and not assumed: the first press has to flip whatever the car starts with, and the
    // second has to restore it.
    const bool initially = vehicle.tractionControl;
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        pointer().Click(CentreOf("DriftButton"));
        game.frames(1);
        const bool on = vehicle.tractionControl;
        EXPECT_EQ(on, press % 2 == 0 ? initially : !initially);
        EXPECT_EQ(hud->driftButton->activeOption(), on ? 0 : 1);
    }
}

// The respawn button asks the server to respawn the local player's networked car.
TEST_F(OnlineHud, TheRespawnButtonRespawnsTheLocalNetworkedCar)
{
    GameObject& car = game->CreateGameObject("Car");
    // Kept inactive while it is put together, so that the vehicle controller starts with its body
    // and wheel already in place.
    car.SetActive(false);
    Rigidbody& body = car.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    auto& vehicle = car.AddComponent<Tarmic::ZAV_VehicleControllerCustom>();
    vehicle.wheels.push_back({.wheelCollider = &game->CreateGameObject("Wheel", car.transform()).AddComponent<WheelCollider>()});
    car.SetActive(true);
    NetVehicleController& own = game->CreateGameObject("OwnCar").AddComponent<NetVehicleController>();
    // No server is present, so the fields a spawned car would have are filled in by hand, before
    // CompleteCarSetUp uses them.
    own.IsOwner = true;
    own.p_car = car;
    own.mRigidbody = &body;
    own.vehicleController = &vehicle;
    int respawns = 0;
    // Stands in for the network: every call is reported as sent, and respawn requests alone are
    // counted, so calls made during set-up do not disturb the result.
    own.sendServerRpc = [&respawns](std::uint32_t call, ByteView) {
        respawns += call == NetCarCall::DoRespawn_ServerRpc;
        return true;
    };
    // Makes this car the local player's, as the check on ownerNetVehicleController confirms; the
    // respawn button depends on that.
    own.CompleteCarSetUp();
    ShowHud();
    ASSERT_EQ(NetVehicleController::ownerNetVehicleController.get(), &own);
    pointer().Click(CentreOf("RespawnButton"));
    game.frames(1);
    EXPECT_EQ(respawns, 1);
}
