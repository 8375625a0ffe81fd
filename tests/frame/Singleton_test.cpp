/*
 * Pins down how three singleton bases find, keep and lose their instance as components come and
 * go. Each test builds its own engine, adds components and compares instance() with the one
 * expected. A cleared instance is not final, because the next ask searches the live components
 * again. The plain base also has to drop a remembered miss, both when a manager comes into reach
 * and when the host switches to another engine.
 */
#include <gtest/gtest.h>

#include <functional>

#include "GameHarness.h"
#include "frame/Singleton.h"

namespace {
class Persistent : public ZUNO::Singleton<Persistent> {};
class PerScene : public ZUNO::SceneSingleton<PerScene> {};
class Plain : public Singleton<Plain> {};
// Lets the table below check that a component of a derived class is found through
// Plain::instance().
class PlainKind : public Plain {};
}  // namespace

TEST(ZunoSingleton, EmptyUntilAComponentExistsAndSearchesAgain)
{
    GameHarness engine;
    EXPECT_EQ(Persistent::instance(), nullptr);
    // Asking while nothing exists creates no component, and the flag stays false.
    EXPECT_FALSE(Persistent::instanced);
    Persistent& manager = engine.Spawn<Persistent>();
    EXPECT_EQ(Persistent::instance(), &manager);
    EXPECT_TRUE(Persistent::instanced);
    EXPECT_EQ(manager.gameObject().scene().name, "DontDestroyOnLoad");
}

TEST(ZunoSingleton, DuplicateDestroysItselfAndTheSurvivorIsFoundAgain)
{
    GameHarness engine;
    Persistent& first = engine.Spawn<Persistent>();
    GameObject& second = engine->CreateGameObject("Second");
    Ref<Persistent> duplicate(second.AddComponent<Persistent>());
    // The duplicate is gone only after a frame has run, so the checks come after this step.
    engine.frames(1);
    EXPECT_FALSE(duplicate);                   // the component alone went
    EXPECT_EQ(second.GetAllComponents().size(), 0u);
    EXPECT_TRUE(engine->Find("Second"));       // its object stays
    EXPECT_FALSE(Persistent::instanced);       // cleared by the duplicate's destruction
    // The cleared flag does not mean that the survivor is lost: this ask searches, finds it and
    // sets the flag again.
    EXPECT_EQ(Persistent::instance(), &first);
    EXPECT_TRUE(Persistent::instanced);
}

TEST(ZunoSingleton, ManagerOnAChildIsNotMarkedToSurvive)
{
    GameHarness engine;
    GameObject& root = engine->CreateGameObject("Managers");
    GameObject& child = engine->CreateGameObject("Child", root.transform());
    child.AddComponent<Persistent>();
    // Only the manager on a root object was moved to the surviving scene in the first test; under
    // a parent it stays in the scene it was made in, and no message about it is logged.
    EXPECT_EQ(child.scene().name, "Untitled");
    EXPECT_FALSE(engine->log().Contains("DontDestroyOnLoad"));
}

TEST(SceneSingletonBase, NewestWinsAndDestroyingTheOldClearsUntilTheNextSearch)
{
    GameHarness engine;
    PerScene& old = engine.Spawn<PerScene>();
    EXPECT_EQ(PerScene::instance(), &old);
    PerScene& newer = engine.Spawn<PerScene>();
    EXPECT_EQ(PerScene::instance(), &newer);
    // The old component is no longer the stored one, yet its destruction still clears the stored
    // instance, so the next ask has to search.
    engine->DestroyImmediate(old.gameObject());
    EXPECT_EQ(PerScene::instance(), &newer);   // cleared, then found by search

    PerScene::RemoveInstance();
    PerScene::RemoveInstance();   // nothing stored: nothing happens
    engine.frames(1);
    // This ask searches too, so an empty answer shows that the component itself is gone and was
    // not merely forgotten.
    EXPECT_EQ(PerScene::instance(), nullptr);
}

TEST(PlainSingleton, ReadsEmptyOnceItsComponentIsGone)
{
    GameHarness engine;
    Plain& plain = engine.Spawn<Plain>();
    EXPECT_EQ(Plain::instance(), &plain);
    engine->DestroyImmediate(plain.gameObject());
    EXPECT_EQ(Plain::instance(), nullptr);
}

// An ask that finds nothing is remembered; each way a manager can come into reach makes the next ask look again.
TEST(PlainSingleton, AfterAMissTheNextAskFindsAManagerThatCameIntoReachAnyWay)
{
    // Each way splits into two steps so that the miss can be placed between them: prepare sets the
    // stage, and the returned act brings the manager into reach. Expected is filled in by
    // whichever step creates the component.
    struct Way {
        const char* name;
        std::function<std::function<void()>(GameHarness&, Plain*&)> prepare;   // before the miss; returns the act
    };
    const Way ways[] = {
        {"added to an object",
         [](GameHarness& engine, Plain*& expected) {
             return [&engine, &expected] { expected = &engine.Spawn<Plain>(); };
         }},
        {"a subclass added to an object",
         [](GameHarness& engine, Plain*& expected) {
             return [&engine, &expected] { expected = &engine.Spawn<PlainKind>(); };
         }},
        {"one made and gone, then one added",
         [](GameHarness& engine, Plain*& expected) {
             // Leaves behind the traces of an earlier instance, so the miss that follows comes
             // after a destruction and not from a fresh start.
             engine->DestroyImmediate(engine.Spawn<Plain>().gameObject());
             return [&engine, &expected] { expected = &engine.Spawn<Plain>(); };
         }},
        {"its inactive object activated",
         [](GameHarness& engine, Plain*& expected) {
             GameObject& object = engine->CreateGameObject("Sleeper");
             object.SetActive(false);
             // The component already exists during the miss, but its object is inactive, so the
             // search must not return it.
             expected = &object.AddComponent<Plain>();
             return [&object] { object.SetActive(true); };
         }},
        {"moved under an active parent",
         [](GameHarness& engine, Plain*& expected) {
             GameObject& off = engine->CreateGameObject("Off");
             off.SetActive(false);
             GameObject& object = engine->CreateGameObject("Held", off.transform());
             expected = &object.AddComponent<Plain>();
             GameObject& on = engine->CreateGameObject("On");
             // The object's own active state is never changed; it comes into reach only because
             // its new parent is active.
             return [&object, &on] { object.transform().SetParent(&on.transform()); };
         }},
        {"its scene loaded",
         [](GameHarness& engine, Plain*& expected) {
             engine->scenes().RegisterScene("WithPlain", 1, [&expected](Engine& e) {
                 expected = &e.CreateGameObject("Manager").AddComponent<Plain>();
             });
             return [&engine] {
                 engine->scenes().LoadScene("WithPlain");
                 // The manager is built by the scene's callback, which has run once this frame is
                 // over.
                 engine.frames(1);
             };
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // A fresh engine for each way, so no manager or remembered miss carries over. The act
        // keeps references to this engine and to expected, and both outlive it within the loop
        // body.
        GameHarness engine;
        Plain* expected = nullptr;
        const std::function<void()> act = way.prepare(engine, expected);
        // The first ask makes the miss and the second is answered from it; a result here would
        // mean that the preparation had already brought the manager into reach.
        EXPECT_EQ(Plain::instance(), nullptr);
        EXPECT_EQ(Plain::instance(), nullptr);   // the remembered miss
        act();
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(Plain::instance(), expected);
    }
}

TEST(PlainSingleton, AMissInOneEngineIsNotKeptForAnother)
{
    GameHarness empty;
    GameHarness holding;   // attached to the game host while it lives
    Plain& plain = holding.Spawn<Plain>();
    {
        // Points the host at the empty engine until the block ends, then the holding engine is
        // current again. The miss recorded inside must not hide the manager that exists outside.
        const GameHostScope other(GameHostParts{&empty.engine()});
        EXPECT_EQ(Plain::instance(), nullptr);
    }
    EXPECT_EQ(Plain::instance(), &plain);
}
