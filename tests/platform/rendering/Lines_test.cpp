#include <gtest/gtest.h>

#include "RenderFixture.h"

TEST(Trail, RecordsItsPathAndForgetsPointsOlderThanItsTime)
{
    RenderFixture scene;
    GameObject& car = scene.engine().CreateGameObject("Car");
    TrailRenderer& trail = car.AddComponent<TrailRenderer>();
    trail.SetTime(0.5f);
    trail.SetMinVertexDistance(0.5f);

    for (int i = 0; i < 30; ++i) {   // 1 m per frame
        car.transform().SetPosition({static_cast<float>(i), 0, 0});
        scene.harness.frames(1);
    }
    // Points are kept for 0.5 s at 60 frames per second: the last 30 frames' worth, each a metre apart.
    EXPECT_EQ(trail.positionCount(), 30);
    EXPECT_EQ(trail.GetPosition(trail.positionCount() - 1), Vector3(29, 0, 0));

    car.transform().SetPosition({29.2f, 0, 0});   // closer than the minimum distance: no new point
    scene.harness.frames(1);
    EXPECT_EQ(trail.GetPosition(trail.positionCount() - 1), Vector3(29, 0, 0));

    trail.SetEmitting(false);
    scene.harness.seconds(0.6);
    EXPECT_EQ(trail.positionCount(), 0);
}

TEST(Trail, AutodestructRemovesTheObjectOnceTheTrailIsGone)
{
    RenderFixture scene;
    GameObject& spark = scene.engine().CreateGameObject("Spark");
    Ref<GameObject> alive(spark);
    TrailRenderer& trail = spark.AddComponent<TrailRenderer>();
    trail.SetTime(0.1f);
    trail.SetAutodestruct(true);
    scene.harness.frames(2);
    trail.SetEmitting(false);
    scene.harness.seconds(0.2);
    EXPECT_FALSE(alive);
}

TEST(Line, DrawsItsPointsInWorldOrLocalSpace)
{
    RenderFixture scene;
    scene.AddCamera("Camera");
    GameObject& object = scene.engine().CreateGameObject("Line");
    object.transform().SetPosition({100, 0, 0});
    LineRenderer& line = object.AddComponent<LineRenderer>();
    line.SetSharedMaterial(scene.NewMaterial("Line"));
    line.SetPositions({{-1, 0, 0}, {1, 0, 0}});

    scene.harness.frames(1);
    ASSERT_EQ(scene.ViewOf("Camera")->draws.size(), 1u);   // world space: at the origin, in view
    EXPECT_EQ(scene.ViewOf("Camera")->draws[0].pointCount, 2);

    line.SetUseWorldSpace(false);                          // now 100 m off to the side
    scene.harness.frames(1);
    EXPECT_TRUE(scene.ViewOf("Camera")->draws.empty());
    line.SetPosition(5, {0, 0, 0});                        // out of range: ignored
    EXPECT_EQ(line.positionCount(), 2);
}
