/*
 * Builds a small physics scene under the registered layer rules and checks what a trigger on the
 * player-detecting layer hears. Overlapping kinematic boxes on three layers test the trigger
 * events, while a falling solid tests contact with the ground. One run of sixty frames serves
 * both, and the names heard are gathered in a vector held by the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineHarness.h"
#include "content/setup/GameLayers.h"
#include "content/sectors/SectorKit.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/physics_collider.h"
#include "platform/physics_rigidbody.h"
#include "platform/transform.h"

namespace {
class EnterLog : public Component {
public:
    // Must be set before physics first steps, because the handler dereferences it unchecked.
    std::vector<std::string>* heard = nullptr;

protected:
    void OnTriggerEnter(Collider& other) override { heard->push_back(other.gameObject().name()); }
};

GameObject& KinematicBox(Engine& engine, const std::string& name, int layer, Vector3 at, bool trigger)
{
    GameObject& object = engine.CreateGameObject(name);
    object.SetLayer(layer);
    object.transform().SetPosition(at);
    object.AddComponent<Rigidbody>().SetIsKinematic(true);
    object.AddComponent<BoxCollider>().SetIsTrigger(trigger);
    return object;
}
}  // namespace

// A volume waiting for the player hears the player's trigger collider, and nothing of the traffic or of the
// other player-detecting volumes; solids on its layer still stand on the ground.
TEST(GameLayers, DetectPlayerVolumesHearThePlayerAloneAndTheirSolidsStandOnTheGround)
{
    EngineHarness harness;
    Engine& engine = harness.engine();
    AddPhysics(engine);
    GameLayers::Register(engine);
    GameObject& ground = engine.CreateGameObject("Ground");
    ground.SetLayer(SectorKit::kGroundLayer);
    // The slab is 1 high, so a centre at -0.5 puts its top face at y = 0.
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({100, 1, 100});

    GameObject& volume = engine.CreateGameObject("Volume");
    volume.SetLayer(GameLayers::kDetectPlayer);
    volume.transform().SetPosition({0, 1, 0});
    BoxCollider& box = volume.AddComponent<BoxCollider>();
    box.SetIsTrigger(true);
    // Spans x from -2 to 2 and y from 0 to 2, so the boxes at x = 0, 0.5 and -0.5 all overlap it
    // and only the layer rules can keep one out of the log.
    box.SetSize({4, 2, 4});
    std::vector<std::string> heard;
    volume.AddComponent<EnterLog>().heard = &heard;

    KinematicBox(engine, "PlayerTrigger", GameLayers::kPlayer, {0, 1, 0}, true);
    KinematicBox(engine, "TrafficCar", GameLayers::kTrafficCars, {0.5f, 1, 0}, false);
    KinematicBox(engine, "TrafficSensor", GameLayers::kDetectPlayer, {-0.5f, 1, 0}, true);

    GameObject& cone = engine.CreateGameObject("Cone");
    cone.SetLayer(GameLayers::kDetectPlayer);
    cone.transform().SetPosition({20, 1, 0});
    cone.AddComponent<Rigidbody>();
    cone.AddComponent<BoxCollider>().SetSize({0.5f, 0.7f, 0.5f});

    harness.frames(60);
    EXPECT_EQ(heard, std::vector<std::string>{"PlayerTrigger"});
    // A box 0.7 high resting on y = 0 has its centre at 0.35; one that never fell would still be
    // at 1.
    EXPECT_NEAR(cone.transform().position().y, 0.35f, 0.1f) << "a solid on the layer rests on the ground";
}
