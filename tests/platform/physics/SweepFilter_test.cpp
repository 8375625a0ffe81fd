// Casts leave out bodies and body parts their layer mask cannot take before Bullet tests their shapes, and a
// cast whose mask holds few static colliders hands the broadphase only what it can hit instead of letting it walk
// every proxy along the way. The world's cross-check runs every cast a second time the plain way (each body handed
// to Bullet whole, the whole broadphase walked) and counts any answer that differs in a bit, so these tests compare
// the short road with the long one on scenes built for it.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/world_core.h"

namespace {
constexpr int kBodyLayer = 8;
constexpr int kRoofLayer = 9;

class SweepFilterTest : public PhysicsFixture {
protected:
    physics_detail::WorldCore& core = world.core();

    void SetUp() override { core.crossCheckQueries = true; }

    // A car-like body across the z axis: a body box and a wheel ball on one layer, a roof on another.
    Rigidbody& Car(const Vector3& at)
    {
        GameObject& car = engine->CreateGameObject("Car");
        car.transform().SetPosition(at);
        car.SetLayer(kBodyLayer);
        car.AddComponent<BoxCollider>().SetSize({2, 1, 4});
        GameObject& roof = engine->CreateGameObject("Roof", car.transform());
        roof.transform().SetLocalPosition({0, 1, 0});
        roof.SetLayer(kRoofLayer);
        roof.AddComponent<BoxCollider>().SetSize({1.6f, 1, 2});
        GameObject& wheel = engine->CreateGameObject("Wheel", car.transform());
        wheel.transform().SetLocalPosition({1, -0.5f, 1.5f});
        wheel.SetLayer(kBodyLayer);
        wheel.AddComponent<SphereCollider>().SetRadius(0.4f);
        Rigidbody& body = car.AddComponent<Rigidbody>();
        body.SetIsKinematic(true);
        return body;
    }

    BoxCollider& Block(const Vector3& at, int layer, bool trigger = false)
    {
        GameObject& block = engine->CreateGameObject("Block");
        block.transform().SetPosition(at);
        block.SetLayer(layer);
        BoxCollider& box = block.AddComponent<BoxCollider>();
        box.SetSize({3, 3, 1});
        box.SetIsTrigger(trigger);
        return box;
    }

    // Sphere, box and capsule sweeps and rays along +z from a row of starting points, closest and all hits, every mask
    // and trigger mode given; returns how many closest hits were found.
    int SweepAcross(std::initializer_list<std::uint32_t> masks)
    {
        int found = 0;
        for (const std::uint32_t mask : masks) {
            for (const QueryTriggerInteraction mode : {QueryTriggerInteraction::Ignore, QueryTriggerInteraction::Collide}) {
                for (float x = -3.0f; x <= 3.0f; x += 0.75f) {
                    for (const float y : {-0.4f, 0.3f, 1.2f}) {
                        const Vector3 from{x, y, -10.0f};
                        RaycastHit hit;
                        found += world.SphereCast(from, 0.45f, {0, 0, 1}, hit, 40.0f, mask, mode) ? 1 : 0;
                        found += world.BoxCast(from, {0.5f, 0.2f, 0.3f}, {0, 0, 1}, hit, Quaternion::identity(), 40.0f,
                                               mask, mode)
                                     ? 1
                                     : 0;
                        found += world.CapsuleCast(from, from + Vector3{0, 0.6f, 0}, 0.3f, {0.05f, 0, 1}, hit, 40.0f,
                                                   mask, mode)
                                     ? 1
                                     : 0;
                        found += world.Raycast(from, {0.02f, 0, 1}, hit, 40.0f, mask, mode) ? 1 : 0;
                        world.SphereCastAll(from, 0.45f, {0, 0, 1}, 40.0f, mask, mode);
                        world.BoxCastAll(from, {0.5f, 0.2f, 0.3f}, {0, 0, 1}, Quaternion::identity(), 40.0f, mask, mode);
                        world.RaycastAll(from, {0, 0, 1}, 40.0f, mask, mode);
                    }
                }
            }
        }
        return found;
    }
};
}   // namespace

TEST_F(SweepFilterTest, AMaskedSweepFindsWhatTheWholeBodySweepFinds)
{
    // Two cars side by side meet a sweep down the middle at the same fraction: the order the candidates are
    // tested in decides which is reported, and it must stay Bullet's.
    Car({-1.2f, 0, 0});
    Car({1.2f, 0, 0});
    Car({0, 0, 8});
    Block({0, 0.5f, 14}, kRoofLayer);
    Block({0, 0.5f, 4}, kRoofLayer, true);
    Block({0, -1.5f, 20}, 0);
    const int found = SweepAcross({LayerBit(kBodyLayer), LayerBit(kRoofLayer), LayerBit(kBodyLayer) | LayerBit(kRoofLayer),
                                   LayerBit(0), ~0u});
    EXPECT_GT(found, 200) << "the scene is hit often enough to compare";
    EXPECT_GT(core.directCasts, 500u) << "the narrow masks were handed only their candidates";
    EXPECT_EQ(core.queryMismatches, 0u);
}

TEST_F(SweepFilterTest, TwoStaticsMetAtOnceAreReportedInTheBroadphaseWalksOrder)
{
    // Blocks standing twice in the same place: every cast meets both at one fraction, and only the order the walk
    // reaches them in names the one reported.
    for (int i = 0; i < 12; ++i) {
        const Vector3 at{-8.0f + 3.0f * static_cast<float>(i % 6), 0.5f, 6.0f + 8.0f * static_cast<float>(i / 6)};
        Block(at, kRoofLayer);
        Block(at, kRoofLayer);
    }
    Car({0, 0, 20});
    EXPECT_GT(SweepAcross({LayerBit(kRoofLayer), LayerBit(kRoofLayer) | LayerBit(kBodyLayer)}), 100);
    EXPECT_GT(core.directCasts, 0u);
    EXPECT_EQ(core.queryMismatches, 0u);
}

TEST_F(SweepFilterTest, APartOnAnotherLayerIsPassedThroughAndAPartOnTheMaskIsHit)
{
    Rigidbody& car = Car({0, 0, 0});
    BoxCollider& wall = Block({0, 0.5f, 10}, kRoofLayer);
    const Collider* roof = car.transform().Find("Roof")->gameObject().GetComponent<Collider>();
    struct Case { float y; std::uint32_t mask; const Collider* expected; };
    const Case cases[] = {{0.0f, LayerBit(kRoofLayer), &wall},         // the body box is on another layer
                          {1.0f, LayerBit(kRoofLayer), roof},          // the roof is on the mask
                          {0.0f, LayerBit(kBodyLayer), car.GetComponent<Collider>()},
                          {1.0f, LayerBit(0), nullptr}};               // nothing on the default layer
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at y " << c.y << ", mask " << c.mask);
        RaycastHit hit;
        const bool found = world.SphereCast({0, c.y, -10}, 0.3f, {0, 0, 1}, hit, 40.0f, c.mask);
        ASSERT_EQ(found, c.expected != nullptr);
        if (found) {
            EXPECT_EQ(hit.collider, c.expected);
        }
    }
    EXPECT_EQ(core.queryMismatches, 0u);
}

TEST_F(SweepFilterTest, PartsFollowLayerChangesActivationAndNewParts)
{
    Rigidbody& car = Car({0, 0, 0});
    Block({0, 0.5f, 10}, 0);
    GameObject& roof = car.transform().Find("Roof")->gameObject();
    const std::uint32_t mask = LayerBit(kRoofLayer);
    RaycastHit hit;
    const auto roofHit = [&] { return world.SphereCast({0, 1, -10}, 0.3f, {0, 0, 1}, hit, 40.0f, mask); };
    ASSERT_TRUE(roofHit());

    roof.SetLayer(kBodyLayer);
    EXPECT_FALSE(roofHit()) << "the roof left the mask";
    car.gameObject().SetLayer(kRoofLayer);
    EXPECT_FALSE(roofHit()) << "only the body's own box moved to the mask, below the sweep";
    EXPECT_TRUE(world.SphereCast({0, 0, -10}, 0.3f, {0, 0, 1}, hit, 40.0f, mask));
    roof.SetLayer(kRoofLayer);
    ASSERT_TRUE(roofHit());

    roof.SetActive(false);
    EXPECT_FALSE(roofHit()) << "an inactive part";
    roof.SetActive(true);
    EXPECT_TRUE(roofHit());

    GameObject& spoiler = engine->CreateGameObject("Spoiler", car.transform());
    spoiler.transform().SetLocalPosition({0, 2.2f, -1});
    spoiler.SetLayer(kRoofLayer);
    spoiler.AddComponent<BoxCollider>().SetSize({2, 0.2f, 0.5f});
    ASSERT_TRUE(world.SphereCast({0, 2.2f, -10}, 0.2f, {0, 0, 1}, hit, 40.0f, mask));
    EXPECT_EQ(hit.collider, spoiler.GetComponent<Collider>()) << "a part added to the body";
    EXPECT_GT(SweepAcross({mask, LayerBit(kBodyLayer)}), 0);
    EXPECT_EQ(core.queryMismatches, 0u);
}

TEST_F(SweepFilterTest, TheCandidatesFollowEveryChangeOfTheStatics)
{
    // Each change, then a cast straight at the spot before and after the next step: what the narrow cast hits is
    // what the plain one hits.
    BoxCollider& wall = Block({0, 0.5f, 10}, kRoofLayer);
    BoxCollider& screen = Block({0, 0.5f, 5}, 0);
    RaycastHit hit;
    const auto firstHit = [&](std::uint32_t mask) -> const Collider* {
        const auto solids = QueryTriggerInteraction::Ignore;
        const bool swept = world.SphereCast({0, 0.5f, -10}, 0.3f, {0, 0, 1}, hit, 40.0f, mask, solids);
        RaycastHit ray;
        const bool rayed = world.Raycast({0, 0.5f, -10}, {0, 0, 1}, ray, 40.0f, mask, solids);
        EXPECT_EQ(swept, rayed);
        if (swept && rayed) {
            EXPECT_EQ(hit.collider, ray.collider);
        }
        return swept ? hit.collider : nullptr;
    };
    const std::uint32_t mask = LayerBit(kRoofLayer);
    GameObject* added = nullptr;
    const auto addedBox = [&]() -> const Collider* { return added->GetComponent<Collider>(); };
    const auto fixed = [](const Collider* collider) { return [collider] { return collider; }; };
    struct Change { const char* what; std::function<void()> apply; std::function<const Collider*()> expected; };
    const Change changes[] = {
        {"as built", [] {}, fixed(&wall)},
        {"a static moved onto the mask", [&] { screen.gameObject().SetLayer(kRoofLayer); }, fixed(&screen)},
        {"and back off it", [&] { screen.gameObject().SetLayer(0); }, fixed(&wall)},
        {"the wall moved off the mask", [&] { wall.gameObject().SetLayer(0); }, fixed(nullptr)},
        {"and back", [&] { wall.gameObject().SetLayer(kRoofLayer); }, fixed(&wall)},
        {"the wall made inactive", [&] { wall.gameObject().SetActive(false); }, fixed(nullptr)},
        {"and active", [&] { wall.gameObject().SetActive(true); }, fixed(&wall)},
        {"the wall's collider disabled", [&] { wall.SetEnabled(false); }, fixed(nullptr)},
        {"and enabled", [&] { wall.SetEnabled(true); }, fixed(&wall)},
        {"a new static nearer", [&] { added = &Block({0, 0.5f, 2}, kRoofLayer).gameObject(); }, addedBox},
        {"the new static destroyed", [&] { engine->DestroyImmediate(*added); }, fixed(&wall)},
        {"the wall made a trigger", [&] { wall.SetIsTrigger(true); }, fixed(nullptr)},
        {"and solid again", [&] { wall.SetIsTrigger(false); }, fixed(&wall)},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        for (const char* when : {"before the step", "after it"}) {
            EXPECT_EQ(firstHit(mask), change.expected()) << when;
            steps(1);
        }
    }
    EXPECT_GT(core.directCasts, 0u);
    EXPECT_EQ(core.queryMismatches, 0u);
}

TEST_F(SweepFilterTest, TheCandidatesFollowBodiesAndRidingTriggers)
{
    Block({0, 0.5f, 20}, 0);
    const std::uint32_t mask = LayerBit(kBodyLayer);
    RaycastHit hit;
    const auto hitsCar = [&](QueryTriggerInteraction mode = QueryTriggerInteraction::Ignore) {
        return world.SphereCast({0, 0, -10}, 0.3f, {0, 0, 1}, hit, 40.0f, mask, mode);
    };
    EXPECT_FALSE(hitsCar()) << "no body yet";
    Rigidbody& car = Car({0, 0, 0});
    ASSERT_TRUE(hitsCar()) << "a body added";
    EXPECT_EQ(hit.rigidbody(), &car);
    car.gameObject().SetActive(false);
    EXPECT_FALSE(hitsCar()) << "the body made inactive";
    car.gameObject().SetActive(true);
    EXPECT_TRUE(hitsCar());

    GameObject& sensor = engine->CreateGameObject("Sensor", car.transform());
    sensor.transform().SetLocalPosition({0, 0, -5});
    sensor.SetLayer(kBodyLayer);
    BoxCollider& zone = sensor.AddComponent<BoxCollider>();
    zone.SetSize({2, 2, 1});
    zone.SetIsTrigger(true);
    ASSERT_TRUE(hitsCar(QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider, &zone) << "a trigger riding the body";
    ASSERT_TRUE(hitsCar(QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, car.GetComponent<Collider>());
    steps(1);
    sensor.SetLayer(0);
    ASSERT_TRUE(hitsCar(QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider, car.GetComponent<Collider>()) << "the trigger left the mask";
    engine->DestroyImmediate(car.gameObject());
    EXPECT_FALSE(hitsCar(QueryTriggerInteraction::Collide)) << "the body destroyed";
    EXPECT_GT(core.directCasts, 0u);
    EXPECT_EQ(core.queryMismatches, 0u);
}

TEST_F(SweepFilterTest, ALaterPartOutOfReachOfTheClosestHitIsPassedAndTheSweepsStayBullets)
{
    // A player-like car: a lower box, a cabin hull (a many-sided mesh) above and behind its front, and a hull
    // bumper; each body turned to another heading. Sweeps from every side at the heights of the box, of both and
    // of the cabin: the hull parts behind a closer box hit are passed, those that can be first are swept, and
    // every answer matches Bullet's whole-body sweep.
    auto hull = std::make_shared<CollisionMesh>();
    for (int ring = 0; ring < 5; ++ring) {
        for (int i = 0; i < 12; ++i) {
            const float angle = 0.5235988f * static_cast<float>(i);
            const float y = -0.4f + 0.2f * static_cast<float>(ring);
            hull->vertices.push_back({0.7f * std::cos(angle), y, 1.0f * std::sin(angle)});
        }
    }
    for (int i = 0; i + 2 < static_cast<int>(hull->vertices.size()); ++i) hull->triangles.insert(hull->triangles.end(), {0, i + 1, i + 2});
    const auto hullPart = [&](GameObject& car, const char* name, const Vector3& at) -> const Collider& {
        GameObject& part = engine->CreateGameObject(name, car.transform());
        part.transform().SetLocalPosition(at);
        part.SetLayer(kBodyLayer);
        MeshCollider& mesh = part.AddComponent<MeshCollider>();
        mesh.SetSharedMesh(hull);
        mesh.SetConvex(true);
        return mesh;
    };
    std::vector<const Collider*> hulls;
    for (int i = 0; i < 6; ++i) {
        GameObject& car = engine->CreateGameObject("Car");
        car.transform().SetPosition({-9.0f + 6.0f * static_cast<float>(i % 4), 0, -4.0f + 9.0f * static_cast<float>(i / 4)});
        car.transform().SetRotation(Quaternion::Euler(0, 37.0f * static_cast<float>(i), 0));
        car.SetLayer(kBodyLayer);
        if (i % 2) hulls.push_back(&hullPart(car, "Bumper", {0, 0, 2.2f}));
        car.AddComponent<BoxCollider>().SetSize({1.8f, 1.2f, 4.2f});
        hulls.push_back(&hullPart(car, "Cabin", {0, 1.1f, -0.4f}));
        car.AddComponent<Rigidbody>().SetIsKinematic(true);
    }
    int hullHits = 0;
    for (int side = 0; side < 16; ++side) {
        const float angle = 0.3926991f * static_cast<float>(side);
        const Vector3 towards{-std::sin(angle), 0, -std::cos(angle)};
        for (const float y : {0.0f, 0.7f, 1.4f}) {
            for (float across = -6.0f; across <= 6.0f; across += 1.5f) {
                const Vector3 from = Vector3{std::sin(angle) * 25.0f, y, std::cos(angle) * 25.0f} +
                                     Vector3{std::cos(angle), 0, -std::sin(angle)} * across;
                RaycastHit hit;
                if (world.CapsuleCast(from, from + Vector3{0, 0.3f, 0}, 0.6f, towards, hit, 50.0f, LayerBit(kBodyLayer))) {
                    hullHits += std::find(hulls.begin(), hulls.end(), hit.collider) != hulls.end() ? 1 : 0;
                }
                world.SphereCast(from, 0.9f, towards, hit, 50.0f, LayerBit(kBodyLayer));
                world.BoxCast(from, {0.5f, 0.4f, 0.3f}, towards, hit, Quaternion::identity(), 50.0f, LayerBit(kBodyLayer));
            }
        }
    }
    EXPECT_GT(hullHits, 20) << "hull parts are still found where they come first";
    EXPECT_GT(core.sweepPartsPassed, 100u) << "hull parts behind a closer hit were passed";
    EXPECT_EQ(core.queryMismatches, 0u);
}
