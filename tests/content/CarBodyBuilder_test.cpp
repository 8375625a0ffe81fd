// The generated car body: a closed, outward-facing shape in the car's own size, with its tyres clear of the
// wings, lamps at the ends, emissive lamps and dark glossy glass, and wheels whose rims face outwards.
#include <gtest/gtest.h>

#include <cmath>

#include "EngineHarness.h"
#include "content/cars/CarBodyBuilder.h"
#include "platform/material.h"
#include "platform/mesh.h"
#include "platform/mesh_renderer.h"

namespace {

// The renderer's object must also carry a MeshFilter with a mesh, as neither is checked here. The
// reference is good only while that mesh lives.
const Mesh& MeshOf(const MeshRenderer& renderer)
{
    return *renderer.GetComponent<MeshFilter>()->sharedMesh();
}

// Clockwise seen from the front: every triangle's normal agrees with its first vertex's normal.
int FacesAgainstTheirNormals(const Mesh& mesh)
{
    int wrong = 0;
    const std::vector<int> triangles = mesh.triangles();
    const auto& v = mesh.vertices();
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        const auto at = [&](std::size_t k) { return v[static_cast<std::size_t>(triangles[i + k])]; };
        // Corners (0,0,0), (0,1,0), (1,0,0) give the edges (0,1,0) and (1,0,0), whose cross
        // product is (0,0,-1): the face looks towards -z, and a stored normal of (0,0,-1) agrees
        // with it. A triangle without area gives a zero vector and is counted as wrong by the <=
        // below.
        const Vector3 face = Vector3::Cross(at(1) - at(0), at(2) - at(0));
        if (Vector3::Dot(face, mesh.normals()[static_cast<std::size_t>(triangles[i])]) <= 0.0f) ++wrong;
    }
    return wrong;
}

// Sums the three colour channels and leaves out alpha, so a lamp can score above 1.
float Emission(const MeshRenderer& renderer)
{
    const Color glow = renderer.sharedMaterial()->GetColor("_EmissionColor");
    return glow.r + glow.g + glow.b;
}

}  // namespace

TEST(CarBodyBuilder, EveryBodyIsTurnedOutwardsInItsSizeWithItsTyresClearOfTheWings)
{
    EngineHarness harness;
    for (const CarTemplateData& car : AllCarTemplates()) {
        SCOPED_TRACE(car.templateName);
        GameObject& root = harness->CreateGameObject("Car");
        const CarBodyBuilder builder(car);
        const CarBodyLook look = builder.BuildBody(root);
        // Stops here when a part is missing, since everything below dereferences these pointers.
        ASSERT_TRUE(look.body && look.glass && look.headLamps && look.tailLamps && look.trim);
        EXPECT_NE(look.body->gameObject().name().find("Body"), std::string::npos);
        for (const MeshRenderer* part : {look.body, look.glass, look.headLamps, look.tailLamps, look.trim}) {
            EXPECT_EQ(FacesAgainstTheirNormals(MeshOf(*part)), 0) << part->gameObject().name();
        }
        const Mesh& hull = MeshOf(*look.body);
        const Bounds box = hull.bounds();
        EXPECT_NEAR(box.size().z, car.length, 0.01f);
        // Two mirrors of 7 cm make 0.14 m, which leaves 1 cm to spare in the 0.15.
        EXPECT_LE(box.size().x, car.width + 0.15f) << "the mirrors stand out 7 cm a side, no more";
        EXPECT_GE(box.min().y, CarBodyBuilder::kGroundClearance - 1e-3f);
        // The top must lie more than one and a half times car.height above the ground clearance:
        // for a height of 0.8 that is over 1.2, which a hull without a cabin would not reach.
        EXPECT_GT(box.max().y, CarBodyBuilder::kGroundClearance + car.height + 0.5f * car.height) << "a cabin on top";
        for (const Vector3& wheel : builder.WheelPositions()) {
            for (const Vector3& p : hull.vertices()) {
                // Only hull points within the tyre's width can touch it; the others are skipped.
                // For the rest the distance to the axle is taken in the side view, y and z. With a
                // wheel radius of 0.33, a point 0.3 above and 0.2 ahead of the axle is 0.36 away
                // and passes the required 0.34.
                if (std::abs(p.x - wheel.x) > CarBodyBuilder::kTyreWidth * 0.5f) continue;
                ASSERT_GE(Vector2(p.y - wheel.y, p.z - wheel.z).magnitude(), car.wheelRadius + 0.01f)
                    << "the wing cuts into the tyre at " << p.ToString(3);
            }
        }
        // The car points along +z with its middle at zero, so the head lamps must reach at least
        // +length / 2 and the tail lamps -length / 2.
        EXPECT_GE(MeshOf(*look.headLamps).bounds().max().z, car.length * 0.5f);
        EXPECT_LE(MeshOf(*look.tailLamps).bounds().min().z, -car.length * 0.5f);
        EXPECT_GT(Emission(*look.headLamps), 1.0f);
        EXPECT_GT(Emission(*look.tailLamps), 0.5f);
        const Material& glass = *look.glass->sharedMaterial();
        EXPECT_LT(glass.color().r + glass.color().g + glass.color().b, 0.5f) << "tinted dark";
        EXPECT_GT(glass.GetFloat("_Glossiness"), 0.9f) << "and reflective";
        EXPECT_EQ(look.body->sharedMaterial()->color(), car.paint);
        // Removes this car at once, so the bodies of earlier templates do not pile up in the
        // scene.
        harness->DestroyImmediate(root);
    }
}

TEST(CarBodyBuilder, WheelsShowTheirRimsOutwardsOnBothSides)
{
    EngineHarness harness;
    const CarTemplateData& car = AllCarTemplates().front();
    const CarBodyBuilder builder(car);
    GameObject& root = harness->CreateGameObject("Car");
    for (const bool left : {true, false}) {
        SCOPED_TRACE(left ? "left" : "right");
        GameObject& visual = harness->CreateGameObject("Visual", root.transform());
        builder.BuildWheel(visual, left);
        const MeshRenderer* renderer = visual.GetComponentInChildren<MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        const Mesh& wheel = MeshOf(*renderer);
        ASSERT_EQ(wheel.subMeshCount(), 3);   // tyre, rim, the dish behind the spokes
        EXPECT_EQ(renderer->sharedMaterials().size(), 3u);
        // extents is half the size of the bounds, so it compares directly with the radius.
        EXPECT_NEAR(wheel.bounds().extents.y, car.wheelRadius, 1e-3f);
        EXPECT_EQ(FacesAgainstTheirNormals(wheel), 0);
        // The rim's face, in the car's axes, is on the outer side of the wheel centre.
        float outer = 0.0f;
        // Neither the car nor the visual is moved after creation, so world axes serve as the car's
        // axes and x = 0 is the wheel's centre.
        const Matrix4x4 toCar = renderer->transform().localToWorldMatrix();
        // Submesh 1 is the rim. Points shared by several triangles are added more than once, which
        // does no harm because only the sign of the sum is used.
        for (int index : wheel.GetTriangles(1)) {
            outer += toCar.MultiplyPoint3x4(wheel.vertices()[static_cast<std::size_t>(index)]).x;
        }
        // The left side of the car is negative x, so the sum must be below zero for the left wheel
        // and not for the right one.
        EXPECT_EQ(outer < 0.0f, left);
    }
}
