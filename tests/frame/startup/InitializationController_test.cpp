/*
 * Drives the runner that starts the game's services, using stub services whose start time and
 * dependency each test chooses. Services are started from two lists: the pre-consent list runs by
 * itself once the controller is alive, while the post-consent list waits for an explicit call. The
 * runner goes over a list in repeated passes until each service is up, then raises the list's
 * event. Only the post-consent list is shown to time out, and pause and resume reach the services
 * only after it has finished.
 */
#include <typeindex>

#include "StartupFixture.h"

namespace {
// A service whose start takes `framesToFinish` frames (-1: never) and whose dependency is another service.
class StubService : public Component, public ManagerableBase {
public:
    // The callback is ignored, so completion shows only in the service's own initialized state.
    // With 0 frames the service is ready before this call returns; otherwise Update finishes it
    // later.
    void Initialize(std::function<void()> onInitialize) override
    {
        ++initializeCalls;
        (void)onInitialize;
        if (framesToFinish == 0) Finish();
        started = true;
    }
    // Without a dependency the service can start at once; with one it waits until that service is
    // up.
    bool CanInitialize() override { return !dependency || dependency->initialized(); }
    void ApplicationPause() override { ++pauses; }
    void ApplicationResume() override { ++resumes; }
    void Finish() { FinishInitialize(PluginState::READY, nullptr); }

    int framesToFinish = 0;
    IManagerable* dependency = nullptr;
    int initializeCalls = 0;
    int pauses = 0;
    int resumes = 0;
    bool started = false;
    int framesRunning = 0;

protected:
    void Update() override
    {
        // Frames count only after Initialize was called, and a negative framesToFinish leaves the
        // service starting forever.
        if (!started || isInitialized || framesToFinish < 0) return;
        if (++framesRunning >= framesToFinish) Finish();
    }
};
// A type of its own, so that the type index raised with a timeout can be told from that of the
// other stubs.
class SlowService : public StubService {};

struct RunnerFixture : StartupFixture {
    InitializationController* controller = nullptr;

    // Puts a new service object under the controller and adds it to the list; its place in the
    // list is the order in which a pass meets it. MakeController must have been called before,
    // since the controller pointer is used here.
    StubService& AddService(std::vector<Ref<GameObject>>& list, const std::string& name)
    {
        GameObject& object = engine().CreateGameObject(name, controller->transform());
        list.emplace_back(object);
        return object.AddComponent<StubService>();
    }
    void MakeController()
    {
        controller = &game->Spawn<InitializationController>();
    }
};
}  // namespace

TEST_F(RunnerFixture, PreConsentServicesStartInOrderWithTheirBreadcrumbs)
{
    MakeController();
    StubService& first = AddService(controller->preCoppaServices, "First");
    StubService& second = AddService(controller->preCoppaServices, "Second");
    second.framesToFinish = 3;
    int raised = 0;
    InitializationController::PreCoppaServicesInitialized.Add(EventKey::Explicit(this), [&raised] { ++raised; });

    game->frames(30);

    EXPECT_TRUE(first.initialized());
    EXPECT_TRUE(second.initialized());
    EXPECT_EQ(raised, 1);
    const std::string firstName = "First (" + TypeName<StubService>() + ")";
    const std::string secondName = "Second (" + TypeName<StubService>() + ")";
    EXPECT_TRUE(InOrder(Breadcrumbs(), {"InitPreCoppaServices", "Initializing manager " + firstName,
                                        "Finish manager " + firstName + " 0.016666668 seconds<color=orange> READY</color>",
                                        "Initializing manager " + secondName}));
    // The counter gets one frame for the call of Initialize and one for each of the three frames
    // waited: 4 / 60 s = 0.0667 s. The first service, ready within the call, shows a single frame,
    // 0.0167 s.
    EXPECT_TRUE(HasBreadcrumbStartingWith("Finish manager " + secondName + " 0.06666"));
    EXPECT_EQ(LastKey("InitializationController"), secondName + " finish ");
}

TEST_F(RunnerFixture, DependenciesRepeatThePassesUntilTheOrderIsMet)
{
    MakeController();
    // The dependent service stands first in the list, so the first pass has to skip it and start
    // Base; a later pass starts it. Being skipped does not count as a call of Initialize.
    StubService& dependent = AddService(controller->preCoppaServices, "Dependent");
    StubService& base = AddService(controller->preCoppaServices, "Base");
    dependent.dependency = &base;
    game->frames(40);
    EXPECT_TRUE(base.initialized());
    EXPECT_TRUE(dependent.initialized());
    EXPECT_EQ(dependent.initializeCalls, 1);
    EXPECT_TRUE(InOrder(Breadcrumbs(), {"Initializing manager Base (" + TypeName<StubService>() + ")",
                                        "Initializing manager Dependent (" + TypeName<StubService>() + ")"}));
}

TEST_F(RunnerFixture, AServiceThatCannotStartHoldsItsListWhileTheOthersStart)
{
    MakeController();
    StubService& never = AddService(controller->preCoppaServices, "Blocked");
    StubService& other = AddService(controller->preCoppaServices, "Other");
    // This list belongs to the test and not to the controller, so the runner never sees the
    // service in it and the dependency stays unmet.
    std::vector<Ref<GameObject>> inNoList;
    StubService& missing = AddService(inNoList, "NeverStarted");   // its dependency is never met
    never.dependency = &missing;
    int raised = 0;
    InitializationController::PreCoppaServicesInitialized.Add(EventKey::Explicit(this), [&raised] { ++raised; });
    // Thirty seconds is well past the 10 s limit of the post-consent list, yet the blocked service
    // still holds back the event.
    game->seconds(30.0);
    EXPECT_TRUE(other.initialized());
    EXPECT_EQ(never.initializeCalls, 0);
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(InitializationController::Initialized());
}

TEST_F(RunnerFixture, AnAlreadyStartedListNotifiesAfterOneFrame)
{
    MakeController();
    StubService& ready = AddService(controller->preCoppaServices, "Ready");
    // The service is up before the runner's first frame, so the runner has nothing to start and
    // never calls Initialize on it.
    ready.Finish();
    int raised = 0;
    InitializationController::PreCoppaServicesInitialized.Add(EventKey::Explicit(this), [&raised] { ++raised; });
    game->frames(1);   // the runner starts in this frame and waits one
    EXPECT_EQ(raised, 0);
    game->frames(1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(ready.initializeCalls, 0);
}

TEST_F(RunnerFixture, PostConsentServiceTimesOutEvery10SecondsWhileTheOthersStart)
{
    MakeController();
    GameObject& slowObject = engine().CreateGameObject("Slow", controller->transform());
    controller->postCoppaServices.emplace_back(slowObject);
    SlowService& slow = slowObject.AddComponent<SlowService>();
    slow.framesToFinish = -1;
    StubService& after = AddService(controller->postCoppaServices, "After");
    std::vector<std::type_index> timedOut;
    InitializationController::ManagerTimeOut.Add(EventKey::Explicit(this),
                                                 [&timedOut](std::type_index type) { timedOut.push_back(type); });
    game->frames(2);
    controller->InitPostCoppaServices();

    // The total is 9.9 s here and 10.2 s after the next step, so the timeout is caught between the
    // two.
    game->seconds(9.9);
    EXPECT_TRUE(timedOut.empty());
    game->seconds(0.3);
    ASSERT_EQ(timedOut.size(), 1u);
    EXPECT_EQ(timedOut[0], std::type_index(typeid(SlowService)));
    EXPECT_EQ(CountBreadcrumbs("ErrorTimeOut manager Slow (" + TypeName<SlowService>() + ") "), 1u);
    game->frames(10);
    // The timeout releases the pass: the service behind the slow one starts although the slow one
    // is still not up.
    EXPECT_TRUE(after.initialized());

    game->seconds(10.5);   // the next pass starts it again with a fresh 10 s, and after that one again
    EXPECT_EQ(timedOut.size(), 2u);
    // The calls come at about 0, 10 and 20 s. Some 20.9 s have passed in all, so two attempts have
    // timed out and the third is running.
    EXPECT_EQ(slow.initializeCalls, 3);
    // A service that keeps timing out leaves the list unfinished, and pausing stays off with it.
    EXPECT_FALSE(controller->postCoppaFinished());
    EXPECT_FALSE(controller->canPause);
}

TEST_F(RunnerFixture, AServiceUpInTheFrameItsCounterReaches10SecondsStillTimesOut)
{
    // Frames of 0.25 s keep the counter exact. It gets a frame's time in the frame of Initialize and in each
    // waited frame, so it reads 10 s after 40 frames; a service up in the next frame's check still timed out.
    struct Case { int framesToFinish; int timeOuts; };
    // One frame separates the cases: up after 39 frames is in time, up after 40 is not.
    for (const Case c : {Case{39, 0}, Case{40, 1}}) {
        SCOPED_TRACE(c.framesToFinish);
        StopEngine();
        StartEngine();
        MakeController();
        StubService& late = AddService(controller->postCoppaServices, "Late");
        late.framesToFinish = c.framesToFinish;
        int timeOuts = 0;
        InitializationController::ManagerTimeOut.Add(EventKey::Explicit(this), [&timeOuts](std::type_index) { ++timeOuts; });
        int finished = 0;
        InitializationController::PostCoppaServicesInitialized.Add(EventKey::Explicit(this), [&finished] { ++finished; });
        game->frames(2, 0.25f);
        controller->InitPostCoppaServices();
        // Sixty frames of 0.25 s make 15 s, enough to pass the limit and see what follows it.
        game->frames(60, 0.25f);
        EXPECT_TRUE(late.initialized());
        // The late service was up by the time the runner came back to it, so even after a timeout
        // it is not started a second time and the list finishes once.
        EXPECT_EQ(late.initializeCalls, 1);
        EXPECT_EQ(timeOuts, c.timeOuts);
        EXPECT_EQ(finished, 1);
        EXPECT_TRUE(controller->postCoppaFinished());
    }
}

TEST_F(RunnerFixture, PauseReachesServicesOnlyAfterThePostConsentList)
{
    MakeController();
    StubService& pre = AddService(controller->preCoppaServices, "Pre");
    StubService& post = AddService(controller->postCoppaServices, "Post");
    game->frames(10);
    // The pre-consent service is up, but the post-consent list has not run, so this pause reaches
    // no service and leaves no breadcrumb. Focus changes are recorded regardless.
    game->pause();
    game->resume();
    game->focus(false);
    game->focus(true);
    EXPECT_EQ(pre.pauses, 0);
    EXPECT_EQ(CountBreadcrumbs("State Pause"), 0u);
    EXPECT_EQ(CountBreadcrumbs("State On background"), 1u);
    EXPECT_EQ(CountBreadcrumbs("State On focus"), 1u);

    controller->InitPostCoppaServices();
    game->frames(10);
    ASSERT_TRUE(controller->canPause);
    game->pause();
    game->resume();
    // Both lists get the calls now: the pre-consent service sees the pause and the post-consent
    // one the resume.
    EXPECT_EQ(pre.pauses, 1);
    EXPECT_EQ(post.resumes, 1);
    EXPECT_TRUE(InOrder(Breadcrumbs(), {"InitPostCoppaServices", "State Pause", "State Resume"}));
    engine().Shutdown();
    EXPECT_EQ(Breadcrumbs().back(), "State Quit");
}

TEST_F(RunnerFixture, StatusCodeDigitsAndAnObjectWithoutService)
{
    MakeController();
    EXPECT_EQ(controller->GetMainModulesStatusCode(), "111111");
    InitializationController::mainControllersStatus[2] = 0;
    InitializationController::mainControllersStatus[5] = 0;
    // Digits follow the array from left to right, so clearing indexes 2 and 5 turns the third and
    // the sixth digit to 0.
    EXPECT_EQ(controller->GetMainModulesStatusCode(), "110110");

    // An object without a service is logged with its list and index and then passed over; it
    // neither stops the service behind it nor keeps the list from finishing.
    controller->preCoppaServices.emplace_back(engine().CreateGameObject("NoService", controller->transform()));
    StubService& real = AddService(controller->preCoppaServices, "Real");
    game->frames(10);
    EXPECT_TRUE(engine().log().Contains(
        "Imanagerable ERROR, Null IManagerable reference. preCoppaServices Element: 0"));
    EXPECT_TRUE(real.initialized());
    EXPECT_TRUE(InitializationController::Initialized());
}
