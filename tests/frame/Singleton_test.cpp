#include <gtest/gtest.h>

#include "GameHarness.h"
#include "frame/Singleton.h"

namespace {
class Persistent : public ZUNO::Singleton<Persistent> {};
class PerScene : public ZUNO::SceneSingleton<PerScene> {};
class Plain : public Singleton<Plain> {};
}  // namespace

TEST(ZunoSingleton, EmptyUntilAComponentExistsAndSearchesAgain)
{
    GameHarness engine;
    EXPECT_EQ(Persistent::instance(), nullptr);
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
    engine.frames(1);
    EXPECT_FALSE(duplicate);                   // the component alone went
    EXPECT_EQ(second.GetAllComponents().size(), 0u);
    EXPECT_TRUE(engine->Find("Second"));       // its object stays
    EXPECT_FALSE(Persistent::instanced);       // cleared by the duplicate's destruction
    EXPECT_EQ(Persistent::instance(), &first);
    EXPECT_TRUE(Persistent::instanced);
}

TEST(ZunoSingleton, ManagerOnAChildIsNotMarkedToSurvive)
{
    GameHarness engine;
    GameObject& root = engine->CreateGameObject("Managers");
    GameObject& child = engine->CreateGameObject("Child", root.transform());
    child.AddComponent<Persistent>();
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
    engine->DestroyImmediate(old.gameObject());
    EXPECT_EQ(PerScene::instance(), &newer);   // cleared, then found by search

    PerScene::RemoveInstance();
    PerScene::RemoveInstance();   // nothing stored: nothing happens
    engine.frames(1);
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
