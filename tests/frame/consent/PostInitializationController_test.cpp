/*
 * Checks how the garage menu, the consent popup and the services behind the consent wait for one
 * another. The fixture spawns the controller, hangs a service on its post-consent list and then
 * loads the garage scene on top, so a test body starts with the garage already on screen. From
 * there a tap accepts the consent, Finish() lets the held service complete, and only then does the
 * menu count as initialised. The derived fixtures change the starting point: services already up,
 * or car miniatures still to be rendered.
 */
#include <memory>

#include "ConsentFixture.h"
#include "content/garage/GarageMenu.h"
#include "content/cars/CarTemplates.h"
#include "content/cars/TestCar.h"
#include "customization/thumbnails/CustomThumbnails.h"
#include "frame/InitializationController.h"
#include "frame/LV_LoadingManager.h"
#include "frame/Scenes.h"
#include "frontend/garagescene/GarageCamera.h"
#include "frontend/garagescene/GarageDummiesReferences.h"
#include "frontend/menu/MainMenuLogic.h"
#include "platform/physics.h"
#include "playerdata/CarInfo.h"
#include "playerdata/FTUE_Persistent.h"
#include "playerdata/ManagerCarInfo.h"
#include "tutorial/missions/ManagerFTUE.h"
#include "tutorial/missions/TutorialMissions.h"

namespace {
// A service after the consent that starts when asked and finishes when the test says so.
class HeldService : public Component, public ManagerableBase {
public:
    void Initialize(std::function<void()> onInitialize) override
    {
        // Only counts the call. Completion is reported by Finish() alone, so the start stays
        // pending for as long as the test wants.
        ++initializeCalls;
        (void)onInitialize;
    }
    void Finish() { FinishInitialize(PluginState::READY, nullptr); }
    int initializeCalls = 0;
};

// A tutorial that takes the game out of the menu.
class DrivingTutorial : public ZUNO::FTUE::ITutorial {
public:
    // The completion callback is ignored, so this tutorial never reports that it is done.
    void DoTutorial(std::function<void()>) override { ++started; }
    float GetNormalizedProgress() override { return 0.0f; }
    void SetProgres(float) override {}
    void AddProgres(float) override {}
    int started = 0;
};

struct GarageStartFixture : ConsentFixture {
    InitializationController* controller = nullptr;
    HeldService* held = nullptr;
    bool servicesUp = false;   // the player comes back from a drive: every service is up already

    void LoadScene() override
    {
        AddPhysics(engine());
        RegisterTestCar(engine());
        RegisterGarageDisplayCar(engine());
        controller = &game->Spawn<InitializationController>();
        if (!servicesUp) {
            // The service has to be in the list before the frames below run the controller. With
            // servicesUp nothing is added and held stays null, so tests on that path must not use
            // it.
            GameObject& object = engine().CreateGameObject("HeldService", controller->transform());
            held = &object.AddComponent<HeldService>();
            controller->postCoppaServices.emplace_back(object);
        }
        game->frames(2);
        engine().scenes().RegisterScene(SceneName(Scenes::LA_01_GarageMenu_01), 3, BuildGarageMenu);
        // Additive loading keeps the controller and the held service alive beside the garage.
        engine().scenes().LoadScene(SceneName(Scenes::LA_01_GarageMenu_01), LoadSceneMode::Additive);
        game->frames(1);
    }
    void TearDown() override
    {
        ConsentFixture::TearDown();
    }
    MainMenuLogic& menu() { return *MainMenuLogic::instance(); }
    GarageDummiesReferences& dummies() { return *engine().FindObjectOfType<GarageDummiesReferences>(); }
};

struct ReturningFixture : GarageStartFixture {
    // Set in the constructor because LoadScene has already run when a test body begins.
    ReturningFixture() { servicesUp = true; }
};

// A garage of several cars whose miniatures are not rendered yet: the renderer needs frames for them.
struct MiniaturesToRenderFixture : GarageStartFixture {
    void LoadScene() override
    {
        // The catalogue is filled before the base fixture loads the garage, so the menu finds
        // three cars without miniatures when it starts.
        RegisterCarTemplates(engine());
        ManagerCarInfo& catalogue = game->Spawn<ManagerCarInfo>();
        for (const auto& [id, name] : {std::pair{CarID::car_003, "Car_003"}, std::pair{CarID::car_005, "Car_005"},
                                       std::pair{CarID::car_007, "Car_007"}}) {
            catalogue.carInfoList.push_back(std::make_unique<CarInfo>(id, name));
            // The ordered list holds plain pointers into objects owned by carInfoList. They stay
            // valid while that list grows, since only the owning pointers move.
            catalogue.orderedAciveCarList.push_back(catalogue.carInfoList.back().get());
        }
        GarageStartFixture::LoadScene();
    }
};
}  // namespace

TEST_F(GarageStartFixture, AFirstArrivalShowsThePlayersCarAndTheConsentThenStartsTheRestAfterAcceptance)
{
    // Created before the tap so that it sees every raise of the event from here on; the count must
    // still be 0 while the popup is closing.
    RaiseCount inputBack(CoppaManager::CoppaLoadingDisabled);
    // The menu comes up in two stages: it is prepared behind the consent, and initialised only
    // when the services are up.
    EXPECT_TRUE(menu().preInitialized);
    EXPECT_FALSE(menu().initialized);
    EXPECT_TRUE(GarageCamera::instance()->inited);
    CarStatus* shown = dummies().GetCurrentCarStatus();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->carID, PlayerInfo_DAO().selectedCar());
    EXPECT_TRUE(shown->gameObject().activeSelf());
    EXPECT_EQ(LV_LoadingManager::loadingData.extraFrames, 4);
    EXPECT_FALSE(LV_LoadingManager::loadingData.withScreenshot);
    auto* popup = dynamic_cast<CoppaManager*>(navigation->GetCurrentPopUp());
    ASSERT_NE(popup, nullptr);

    // A whole second without an answer shows that time alone does not start the service.
    game->seconds(1.0);
    EXPECT_EQ(held->initializeCalls, 0) << "nothing after the consent starts before it";
    ASSERT_TRUE(Tap("CoppaAcceptButton"));
    game->seconds(0.5);
    EXPECT_TRUE(HasBreadcrumbStartingWith("InitPostCoppaServices"));
    EXPECT_EQ(held->initializeCalls, 1);
    EXPECT_FALSE(menu().initialized) << "the menu waits for the services";
    // Accepting does not close the popup; it stays up while the service is still starting.
    EXPECT_EQ(navigation->GetCurrentPopUp(), popup);

    held->Finish();
    game->seconds(0.2);
    EXPECT_TRUE(InitializationController::Initialized());
    EXPECT_TRUE(menu().initialized);
    EXPECT_TRUE(menu().running);
    // Closing takes time: 0.2 s after Finish() the popup is only marked as disabling, and by 0.7 s
    // it is gone and the event has been raised exactly once.
    EXPECT_TRUE(popup->disablingLoading);
    EXPECT_EQ(inputBack.count, 0);
    game->seconds(0.5);
    EXPECT_EQ(inputBack.count, 1);
    EXPECT_EQ(navigation->GetCurrentPopUp(), nullptr);
    EXPECT_TRUE(navigation->userInputEnabled());
}

TEST_F(MiniaturesToRenderFixture, TheConsentDoesNotWaitForTheMiniaturesAndTheMenuTakesThemAsTheyCome)
{
    EXPECT_FALSE(menu().preInitialized) << "the miniatures are still being rendered";
    EXPECT_NE(dynamic_cast<CoppaManager*>(navigation->GetCurrentPopUp()), nullptr);
    EXPECT_TRUE(GarageCamera::instance()->inited);
    ASSERT_NE(dummies().GetCurrentCarStatus(), nullptr);
    ASSERT_TRUE(Tap("CoppaAcceptButton"));
    held->Finish();
    game->frames(2);
    EXPECT_TRUE(menu().running);

    // Ends as soon as the menu is prepared; 600 frames is the limit that turns a renderer that
    // never finishes into a failed check instead of an endless loop.
    for (int frame = 0; frame < 600 && !menu().preInitialized; ++frame) game->frames(1);
    EXPECT_TRUE(menu().preInitialized);
    for (const CarID car : {CarID::car_003, CarID::car_005, CarID::car_007})
        EXPECT_NE(CustomThumbnails::GarageMiniature(car), nullptr) << static_cast<int>(car);
    // The miniatures arrive while the menu is already running and must not stop it.
    EXPECT_TRUE(menu().running);
}

TEST_F(ReturningFixture, ComingBackToTheGarageSkipsTheConsentAndEntersTheMenu)
{
    EXPECT_EQ(navigation->GetCurrentPopUp(), nullptr);
    // Unlike on a first arrival, no car is put on show here.
    EXPECT_EQ(dummies().GetCurrentCarStatus(), nullptr);
    EXPECT_TRUE(menu().initialized);
    EXPECT_TRUE(menu().running);
    EXPECT_FALSE(HasBreadcrumbStartingWith("InitPostCoppaServices"));
}

// The menu runs unless the pending tutorial takes the game elsewhere; the missions tutorial runs in the menu.
TEST_F(ReturningFixture, APendingTutorialDecidesWhetherTheMenuRuns)
{
    struct Case { const char* name; bool missions; bool driving; bool menuRuns; };
    const Case cases[] = {{"none", false, false, true}, {"missions", true, false, true}, {"driving", false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& tutorials = game->Spawn<ManagerFTUE>();
        // Both tutorials are built in every round, but only the ones the case asks for are moved
        // into the manager. The others stay owned by the local pointers until the round ends, so
        // the raw pointers are valid for the checks either way.
        auto missions = std::make_unique<ZUNO::FTUE::TutorialMissions>(std::make_shared<FTUE_Persistent>());
        ZUNO::FTUE::TutorialMissions* missionsTutorial = missions.get();
        auto driving = std::make_unique<DrivingTutorial>();
        DrivingTutorial* drivingTutorial = driving.get();
        if (c.missions) tutorials.tutorialList.push_back(std::move(missions));
        if (c.driving) tutorials.tutorialList.push_back(std::move(driving));
        // The manager and its list are complete before the garage is loaded again, so the new menu
        // meets the pending tutorial on entry.
        engine().scenes().UnloadSceneAsync(SceneName(Scenes::LA_01_GarageMenu_01));   // back from a drive
        game->frames(1);
        engine().scenes().LoadScene(SceneName(Scenes::LA_01_GarageMenu_01), LoadSceneMode::Additive);
        game->frames(2);
        EXPECT_EQ(menu().running, c.menuRuns);
        EXPECT_TRUE(menu().initialized);
        EXPECT_EQ(missionsTutorial->active, c.missions);
        EXPECT_EQ(drivingTutorial->started, c.driving ? 1 : 0);
        // Removes this round's manager so that its tutorials do not carry over into the next case.
        // It owns the tutorials moved into it, so this must follow the checks that read them.
        engine().DestroyImmediate(tutorials.gameObject());
    }
}
