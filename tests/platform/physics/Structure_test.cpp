// Structure changes cost only what changed: a trigger riding on a body takes a new size without touching the
// body or any other collider.
#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace {
class TriggerLog : public Component {
public:
    std::vector<std::string> lines;

protected:
    void OnTriggerEnter(Collider& other) override { lines.push_back("Enter:" + other.gameObject().name()); }
    void OnTriggerExit(Collider& other) override { lines.push_back("Exit:" + other.gameObject().name()); }
};

class StructureTest : public PhysicsFixture {
protected:
    // A sensor box on a child of the body, reaching `length` ahead of it along +z.
    BoxCollider& Sensor(Rigidbody& body, float length)
    {
        GameObject& object = engine->CreateGameObject("Sensor", body.transform());
        BoxCollider& box = object.AddComponent<BoxCollider>();
        box.SetIsTrigger(true);
        Reach(box, length);
        return box;
    }
    static void Reach(BoxCollider& sensor, float length)
    {
        sensor.SetSize({0.5f, 0.5f, length});
        sensor.SetCenter({0.0f, 0.0f, length * 0.5f});
    }
};
}   // namespace

TEST_F(StructureTest, ResizingARidingTriggerLeavesTheBodyAndTheOtherCollidersAlone)
{
    world.SetGravity({});
    Rigidbody& plain = Box({-20, 5, 0}, 2.0f, {1, 1, 1}, "Plain");
    Rigidbody& sensing = Box({20, 5, 0}, 2.0f, {1, 1, 1}, "Sensing");
    for (Rigidbody* body : {&plain, &sensing}) {
        body->SetVelocity({0.0f, 0.3f, 1.5f});
        body->SetAngularVelocity({0.0f, 0.0f, 0.4f});   // a roll keeps the sensor pointing down +z
    }
    BoxCollider& sensor = Sensor(sensing, 1.0f);
    TriggerLog& log = sensing.gameObject().AddComponent<TriggerLog>();
    GameObject& post = engine->CreateGameObject("Post");
    post.transform().SetPosition({20, 5.3f, 9});
    post.AddComponent<BoxCollider>();
    steps(2);
    const std::uint64_t rebuilds = world.bodyRebuilds();
    const std::uint64_t shapes = world.shapeBuilds();

    for (int i = 1; i <= 30; ++i) {
        Reach(sensor, 1.0f + 0.25f * static_cast<float>(i));
        steps(1);
    }
    EXPECT_EQ(world.bodyRebuilds(), rebuilds) << "no body is put together again";
    EXPECT_EQ(world.shapeBuilds(), shapes + 60) << "only the sensor's shape, once for each size and centre";
    // The twin that never resized moved exactly alike, 40 m to the side.
    EXPECT_EQ(sensing.velocity().y, plain.velocity().y);
    EXPECT_EQ(sensing.velocity().z, plain.velocity().z);
    EXPECT_EQ(sensing.angularVelocity().z, plain.angularVelocity().z);
    EXPECT_EQ(sensing.position().z, plain.position().z);
    EXPECT_EQ(log.lines, std::vector<std::string>{"Enter:Post"}) << "the grown sensor reaches the post";

    Reach(sensor, 1.0f);
    steps(2);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Enter:Post", "Exit:Post"}));
}

TEST_F(StructureTest, ASleepingBodyStaysAsleepWhileItsTriggerIsResized)
{
    Ground();
    Rigidbody& box = Box({0, 0.5f, 0});
    BoxCollider& sensor = Sensor(box, 1.0f);
    for (int i = 0; i < 400 && !box.IsSleeping(); ++i) steps(1);
    ASSERT_TRUE(box.IsSleeping());
    for (int i = 1; i <= 20; ++i) {
        Reach(sensor, 1.0f + 0.1f * static_cast<float>(i));
        steps(1);
        ASSERT_TRUE(box.IsSleeping()) << "after resize " << i;
    }
}
