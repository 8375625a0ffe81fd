// Breakable props and knocked items placed directly in the scenes.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/driving/PlayerTrigger.h"
#include "platform/game_object.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/physics_collider.h"
#include "platform/physics_rigidbody.h"
#include "platform/physics_types.h"
#include "vehicle/input/ZAV_CarInput.h"
#include "world/props/ZAV_BreakableObjectBehaviour.h"
#include "world/props/ZAV_RepositionItemBehaviour.h"

namespace {
// Adds nothing to ZAV_CarInput; it only gives the test a component type to attach to the car and
// hand to ActionPhaseLogic::currentCarInput.
class DrivenCarInput : public ZAV_CarInput {};
}  // namespace

TEST(Breakables, AHedgeBurstsOnceWithParticlesAsFastAsTheCarAllows)
{
    GameHarness game;
    PhysicsWorld& world = AddPhysics(game.engine());
    (void)world;
    GameObject& hedge = game->CreateGameObject("Hedge");
    BoxCollider& volume = hedge.AddComponent<BoxCollider>();
    volume.SetIsTrigger(true);
    GameObject& leaves = game->CreateGameObject("Leaves", hedge.transform());
    ParticleSystem& burst = leaves.AddComponent<ParticleSystem>();
    // Stopped by hand, so that isPlaying() after the trigger entry can only be true because the
    // breakable started it.
    burst.Stop();
    auto& breakable = hedge.AddComponent<ZAV_BreakableObjectBehaviour>();
    GameObject& intact = game->CreateGameObject("Intact", hedge.transform());
    breakable.myCollider = &volume;
    breakable.body = intact;
    breakable.particles = {{Color::white(), &burst}};
    struct Case { float speed; float particleSpeed; };
    // The three points fit a line that starts at 4, rises by 0.55 per unit of speed and is capped
    // at 15: speed 10 gives 4 + 5.5 = 9.5, while 30 would reach 20.5 without the cap.
    for (const Case c : {Case{0.0f, 4.0f}, Case{10.0f, 9.5f}, Case{30.0f, 15.0f}}) {
        EXPECT_FLOAT_EQ(breakable.ParticleSpeedFor(c.speed), c.particleSpeed) << c.speed;
    }

    GameObject& car = game->CreateGameObject("Car");
    Rigidbody& body = car.AddComponent<Rigidbody>();
    // Gravity would add a downward part to the velocity during the frames below and move the speed
    // off exactly 10.
    body.SetUseGravity(false);
    car.AddComponent<PlayerTrigger>();
    BoxCollider& carTrigger = car.AddComponent<BoxCollider>();
    game.frames(1);
    body.SetVelocity({10.0f, 0.0f, 0.0f});
    game.frames(1);
    ComponentHooks::TriggerEnter(breakable, carTrigger);
    EXPECT_TRUE(burst.isPlaying());
    EXPECT_FLOAT_EQ(burst.main.startSpeed.constant, 9.5f);
    EXPECT_FALSE(intact.activeSelf());
    EXPECT_FALSE(volume.enabled()) << "without auto respawn it stays gone";
    // Stopping the system again makes the second entry visible: if the breakable still reacted,
    // isPlaying() would turn true.
    burst.Stop();
    ComponentHooks::TriggerEnter(breakable, carTrigger);
    EXPECT_FALSE(burst.isPlaying());
}

TEST(Breakables, AKnockedItemReturnsOnceTheCarIsOverAHundredMetresAwayCheckedEveryThreeSeconds)
{
    GameHarness game;
    AddPhysics(game.engine());
    auto& logic = game->CreateGameObject("ActionPhaseLogic").AddComponent<ActionPhaseLogic>();
    GameObject& car = game->CreateGameObject("Car");
    Rigidbody& carBody = car.AddComponent<Rigidbody>();
    carBody.SetUseGravity(false);
    car.AddComponent<PlayerTrigger>();
    BoxCollider& carCollider = car.AddComponent<BoxCollider>();
    logic.currentCarInput = &car.AddComponent<DrivenCarInput>();
    GameObject& crate = game->CreateGameObject("Crate");
    crate.transform().SetPosition({0.0f, 0.0f, 5.0f});
    Rigidbody& body = crate.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    crate.AddComponent<BoxCollider>();
    auto& item = crate.AddComponent<ZAV_RepositionItemBehaviour>();
    game.frames(2);
    ASSERT_TRUE(body.isKinematic());

    ComponentHooks::TriggerEnter(item, carCollider);
    EXPECT_FALSE(body.isKinematic());
    // The trigger entry only releases the crate from its kinematic state; the collision that
    // follows is built by hand and must leave the good-as-new flag cleared.
    Collision hit;
    hit.collider = &carCollider;
    hit.rigidbody = &carBody;
    hit.gameObject = &car;
    ComponentHooks::CollisionEnter(item, hit);
    EXPECT_FALSE(item.conditionFlag_goodAsNew);
    // Transform and rigidbody are both moved, here and for the car, so that scene and physics
    // agree on the position before the next step.
    crate.transform().SetPosition({20.0f, 0.0f, 5.0f});
    body.SetPosition({20.0f, 0.0f, 5.0f});
    car.transform().SetPosition({70.0f, 0.0f, 5.0f});
    carBody.SetPosition({70.0f, 0.0f, 5.0f});
    game.seconds(4.0);
    EXPECT_FALSE(item.conditionFlag_goodAsNew) << "50 m away";
    // The car is now 110 m from the crate at x = 20 and 130 m from its spot at x = 0, so the next
    // check must put the crate back.
    car.transform().SetPosition({130.0f, 0.0f, 5.0f});
    carBody.SetPosition({130.0f, 0.0f, 5.0f});
    game.seconds(1.0);
    EXPECT_FALSE(item.conditionFlag_goodAsNew) << "not yet the next check";
    // 4 + 1 + 2.5 = 7.5 s have passed since the hit. The check at about 3 s saw the car too near,
    // 5 s fell between two checks, and the one at about 6 s returns the crate.
    game.seconds(2.5);
    EXPECT_TRUE(item.conditionFlag_goodAsNew);
    EXPECT_TRUE(body.isKinematic());
    EXPECT_NEAR(crate.transform().position().x, 0.0f, 1e-3f);
}
