/*
 * Checks when scenes are loaded, activated and unloaded, and which objects survive. RegisterScenes
 * gives an engine four small scenes, each building one root object with a Marker, and the tests
 * then load them by name and read the outcome through LoadedNames, Find and the scene events. A
 * load asked for between frames takes effect at once, while one asked for during a frame waits for
 * its end. Asynchronous operations need frames to advance, so those tests run some before looking
 * at the result.
 */
#include <gtest/gtest.h>

#include "EngineHarness.h"

namespace {
class Marker : public Component {
public:
    // Shared by all markers in the process, so a test must set it to zero just before the step it
    // measures.
    static inline int destroyed = 0;

protected:
    void OnDestroy() override { ++destroyed; }
};

void RegisterScenes(Engine& engine)
{
    for (const auto& [name, index] : {std::pair{"Start", 0}, {"Garage", 3}, {"City", 4}, {"Loading", 23}}) {
        // The builder runs later, when the scene is loaded, so it captures its own string and not
        // the loop's binding. "City" thus yields a root object named "CityRoot".
        const std::string sceneName = name;
        engine.scenes().RegisterScene(sceneName, index, [sceneName](Engine& e) {
            e.CreateGameObject(sceneName + "Root").AddComponent<Marker>();
        });
    }
}

// Names come in the order of loadedScenes, which lets the tests compare activation order. The
// persistent scene is not among them, even when it holds an object.
std::vector<std::string> LoadedNames(Engine& engine)
{
    std::vector<std::string> names;
    for (const Scene& scene : engine.scenes().loadedScenes()) names.push_back(scene.name);
    return names;
}
}  // namespace

TEST(SceneLoad, SingleLoadLeavesOnlyThePersistentSceneAndTheNewOne)
{
    EngineHarness engine;
    RegisterScenes(engine.engine());
    auto& scenes = engine->scenes();
    scenes.LoadScene("Start");
    GameObject* keeper = engine->Find("StartRoot");
    ASSERT_NE(keeper, nullptr);
    // Takes the object out of the Start scene, so the later single load can remove Start without
    // destroying it.
    engine->DontDestroyOnLoad(*keeper);
    scenes.LoadScene("City", LoadSceneMode::Additive);
    EXPECT_EQ(LoadedNames(engine.engine()), (std::vector<std::string>{"Start", "City"}));

    // Clears what earlier engines may have added to the static count.
    Marker::destroyed = 0;
    std::vector<std::string> changes;
    // The additive load of City left Start as the active scene, so the single load reports one
    // change, from Start to Garage.
    scenes.activeSceneChanged.Add(EventKey::Explicit(&changes), [&changes](Scene from, Scene to) {
        changes.push_back(from.name + "->" + to.name);
    });
    engine.frames(1);
    scenes.LoadScene("Garage");   // takes effect between frames at once
    EXPECT_EQ(LoadedNames(engine.engine()), (std::vector<std::string>{"Garage"}));
    EXPECT_EQ(Marker::destroyed, 1);   // CityRoot; StartRoot survived
    EXPECT_NE(engine->Find("StartRoot"), nullptr);
    EXPECT_EQ(engine->Find("StartRoot")->scene().name, "DontDestroyOnLoad");
    EXPECT_EQ(scenes.GetActiveScene().name, "Garage");
    EXPECT_EQ(scenes.GetActiveScene().buildIndex, 3);
    EXPECT_EQ(changes, (std::vector<std::string>{"Start->Garage"}));
}

TEST(SceneLoad, LoadInsideAFrameTakesEffectAtItsEnd)
{
    EngineHarness engine;
    RegisterScenes(engine.engine());
    struct Loader : Component {
        bool sawOldScene = false;
        void Update() override
        {
            // Asks for the load just once; later updates find the scene there and leave
            // sawOldScene as it was.
            if (engine().scenes().IsLoaded("City")) return;
            engine().scenes().LoadScene("City", LoadSceneMode::Additive);
            // Still not loaded right after the call, which proves the request was put off to the
            // end of the frame.
            sawOldScene = !engine().scenes().IsLoaded("City");
        }
    };
    engine->scenes().LoadScene("Start");
    // The load inside Update is additive, so StartRoot stays and this reference can still be read
    // after the frame.
    Loader& loader = engine->Find("StartRoot")->AddComponent<Loader>();
    engine.frames(1);
    EXPECT_TRUE(loader.sawOldScene);
    EXPECT_TRUE(engine->scenes().IsLoaded("City"));
}

TEST(SceneLoad, HeldActivationStopsAtNineTenthsUntilAllowed)
{
    EngineHarness engine;
    RegisterScenes(engine.engine());
    engine->scenes().LoadScene("Loading");
    auto operation = engine->scenes().LoadSceneAsync("Garage", LoadSceneMode::Additive);
    // Must come before any frame runs, or the operation could activate the scene before it is
    // held.
    operation->SetAllowSceneActivation(false);
    int completions = 0;
    operation->completed.Add(EventKey::Explicit(&completions), [&completions](AsyncOperation&) { ++completions; });
    engine.frames(10);
    // Loading is as far as it can go without activation: progress rests at 0.9, and the scene does
    // not count as loaded however many frames pass.
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    EXPECT_FALSE(operation->isDone());
    EXPECT_FALSE(engine->scenes().IsLoaded("Garage"));
    operation->SetAllowSceneActivation(true);
    // One frame is enough to activate, finish the operation and raise completed exactly once.
    engine.frames(1);
    EXPECT_TRUE(operation->isDone());
    EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(LoadedNames(engine.engine()), (std::vector<std::string>{"Loading", "Garage"}));
}

TEST(SceneLoad, OperationsAllowedInOneFrameActivateInTheOrderAllowed)
{
    EngineHarness engine;
    RegisterScenes(engine.engine());
    auto city = engine->scenes().LoadSceneAsync("City", LoadSceneMode::Additive);
    auto garage = engine->scenes().LoadSceneAsync("Garage", LoadSceneMode::Additive);
    city->SetAllowSceneActivation(false);
    garage->SetAllowSceneActivation(false);
    engine.frames(5);
    // Allowed in the reverse of the order requested: City was asked for first, yet Garage must
    // come before it in the list. "Untitled", the scene the engine starts with, stays because both
    // loads are additive.
    garage->SetAllowSceneActivation(true);
    city->SetAllowSceneActivation(true);
    engine.frames(1);
    EXPECT_EQ(LoadedNames(engine.engine()), (std::vector<std::string>{"Untitled", "Garage", "City"}));
}

TEST(SceneUnload, AsyncUnloadAndUnloadingAMissingSceneFailsQuietly)
{
    EngineHarness engine;
    RegisterScenes(engine.engine());
    engine->scenes().LoadScene("Start");
    engine->scenes().LoadScene("City", LoadSceneMode::Additive);
    auto missing = engine->scenes().UnloadSceneAsync("Garage");
    // Unloading a scene that is not loaded still returns an operation, already done, so a caller
    // can wait on it without a special case.
    EXPECT_TRUE(missing->isDone());
    auto unload = engine->scenes().UnloadSceneAsync("City");
    engine.frames(4);
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(LoadedNames(engine.engine()), (std::vector<std::string>{"Start"}));
}

TEST(SceneLoad, DontDestroyOnLoadOnAChildWarnsAndDoesNothing)
{
    EngineHarness engine;
    GameObject& root = engine->CreateGameObject("Root");
    GameObject& child = engine->CreateGameObject("Child", root.transform());
    engine->DontDestroyOnLoad(child);
    // A child that had been moved would report "DontDestroyOnLoad" as its scene; the unchanged
    // name shows the call had no effect beyond the warning.
    EXPECT_EQ(child.scene().name, "Untitled");
    EXPECT_TRUE(engine->log().Contains("DontDestroyOnLoad only works for root GameObjects"));
}
