/*
 * Hands the damage component chosen contacts and impact batches and measures how far the body mesh
 * and the collision hull move from their undamaged vertices, and what happens to the glass. Most
 * tests work in two steps: HitWall starts a collision at a given speed read-out, which decides
 * whether glass may break, and Impact then delivers the batch that makes the dent and applies the
 * breakage. Repairs are checked against the same undamaged vertices. The last test leaves out both
 * helpers and lets physics produce the hit.
 */
#include "ContactRig.h"

#include "platform/mesh_renderer.h"
#include "platform/particles.h"

namespace {

// A flat grid of 21 x 21 vertices, 0.1 m apart, at height h in its object's space.
std::shared_ptr<Mesh> Grid(float h)
{
    auto mesh = std::make_shared<Mesh>();
    std::vector<Vector3> vertices;
    for (int i = 0; i <= 20; ++i) {
        // The vertex at step i in x and j in z gets index i * 21 + j, which the triangles of
        // ShadedGrid rely on. Step 10, 10 is the centre, so an impact at x 0, z 0 lands on a
        // vertex.
        for (int j = 0; j <= 20; ++j) vertices.emplace_back(-1.0f + 0.1f * i, h, -1.0f + 0.1f * j);
    }
    mesh->SetVertices(std::move(vertices));
    return mesh;
}

// The same grid made of triangles facing up, with normals leaning a little to +x as a smoothed panel's would.
std::shared_ptr<Mesh> ShadedGrid(float h)
{
    std::shared_ptr<Mesh> mesh = Grid(h);
    std::vector<int> triangles;
    for (int i = 0; i < 20; ++i) {
        for (int j = 0; j < 20; ++j) {
            const int a = i * 21 + j;
            // Each cell is split into two triangles, both wound to face +y; for the first cell
            // they are 0, 1, 21 and 1, 22, 21.
            triangles.insert(triangles.end(), {a, a + 1, a + 21, a + 1, a + 22, a + 21});
        }
    }
    mesh->SetTriangles(std::move(triangles));
    // Normals recalculated from the flat grid would point straight up, so the lean tells the made
    // normals from recalculated ones.
    mesh->SetNormals(std::vector<Vector3>(mesh->vertices().size(), Vector3(0.2f, 1.0f, 0.0f).normalized()));
    return mesh;
}

float LargestOffset(const std::vector<Vector3>& a, const std::vector<Vector3>& b)
{
    float largest = 0.0f;
    // Walks the first list, so the second must be at least as long; two empty lists give 0.
    for (std::size_t i = 0; i < a.size(); ++i) largest = Mathf::Max(largest, (a[i] - b[i]).magnitude());
    return largest;
}

}   // namespace

class VehicleDamage : public ContactRig {
protected:
    MeshFilter* bodyMesh = nullptr;
    MeshCollider* hull = nullptr;
    std::vector<Renderer*> windows;
    Renderer* interiorWindow = nullptr;
    ParticleSystem* fragments = nullptr;
    std::shared_ptr<Material> glass = std::make_shared<Material>(std::make_shared<Shader>("Car/Glass"));

    VehicleDamage()
    {
        Engine& engine = game.engine();
        GameObject& bodyObject = engine.CreateGameObject("Body", car->transform());
        bodyMesh = &bodyObject.AddComponent<MeshFilter>();
        bodyMesh->SetSharedMesh(Grid(1.0f));
        GameObject& hullObject = engine.CreateGameObject("Hull", car->transform());
        hull = &hullObject.AddComponent<MeshCollider>();
        hull->SetConvex(true);
        auto collision = std::make_shared<CollisionMesh>();
        collision->vertices = Grid(1.0f)->vertices();
        hull->SetSharedMesh(collision);
        for (const char* name : {"Windscreen", "SideWindow"}) {
            auto& window = engine.CreateGameObject(name, car->transform()).AddComponent<MeshRenderer>();
            window.SetSharedMaterial(glass);
            windows.push_back(&window);
            damage->externalGlassRenderers.emplace_back(&window);
        }
        damage->externalGlassRenderers.emplace_back(nullptr);   // a window missing from the list is skipped
        interiorWindow = &engine.CreateGameObject("Interior", car->transform()).AddComponent<MeshRenderer>();
        // A copy of its own, so cracks on the outside glass do not show on the interior window
        // unless the component carries them over.
        interiorWindow->SetSharedMaterial(std::make_shared<Material>(*glass));
        damage->internalGlassRenderer = interiorWindow;
        fragments = &engine.CreateGameObject("Fragments", car->transform()).AddComponent<ParticleSystem>();
        // Otherwise the fragments would already be playing when a test asks whether the glass
        // burst.
        fragments->main.playOnAwake = false;
        damage->glassFragments_VFX.emplace_back(fragments);
        damage->DeformMeshes.emplace_back(bodyMesh);
        damage->DeformColliders.emplace_back(hull);
        // The meshes and windows were listed after the component was added; Reset takes them in
        // and records the undamaged vertices that the dents are measured from.
        damage->Reset();
        game.frames(1);
    }

    // A released impact batch at a car-local point, as the car visuals hand it over.
    void Impact(const Vector3& localPoint, float speed)
    {
        visuals->localImpactPosition = localPoint;
        visuals->localImpactVelocity = Vector3(0, -speed, 0);
        // One frame lets the damage component pick the batch up. The velocity is then cleared so
        // that later frames do not dent the car again.
        game.frames(1);
        visuals->localImpactVelocity = Vector3::zero();
    }
    // The start of a collision with a wall at the given speed read-out.
    void HitWall(float readout)
    {
        input->readout = readout;
        game.frames(1);
        // The relative velocity is zero, so the speed read-out set above is what tells a weak hit
        // from a strong one.
        Hit hit = Contact(*wall, {0, 1, 0}, {0, 0, -1}, Vector3::zero());
        ComponentHooks::CollisionEnter(*damage, View(hit));
    }
    float BodyDent() const { return LargestOffset(bodyMesh->mesh()->vertices(), damage->m_meshData[0].permaVerts); }
    float HullDent() const { return LargestOffset(hull->sharedMesh()->vertices, damage->m_colliderData[0].permaVerts); }
    float Shatter(const Renderer& window) const { return window.sharedMaterial()->GetFloat("_ShatterOpacity"); }
};

TEST_F(VehicleDamage, ALowImpactDentsOnlyTheCollisionMesh)
{
    struct Case { float height; bool bodyDents; };
    // The two heights lie just either side of the limit at 0.3. The hull is dented in both cases,
    // the body in the second.
    for (const Case c : {Case{0.29f, false}, Case{0.31f, true}}) {
        SCOPED_TRACE(c.height);
        damage->RepairInstant();
        HitWall(70.0f);
        Impact({0, c.height, 0}, 20.0f);
        EXPECT_EQ(BodyDent() > 0.0f, c.bodyDents);
        EXPECT_GT(HullDent(), 0.0f);
        EXPECT_EQ(damage->isCracked(), c.bodyDents) << "the glass cracks with the body only";
        damage->RepairCracks(10.0f);
        damage->RepairCracks(10.0f);
    }
}

TEST_F(VehicleDamage, ADentIsCappedAtMaxDeformAndFadesToTheRadius)
{
    Impact({0, 1, 0}, 100.0f);
    // A speed of 100 asks for far more than the limit, so the deepest vertex must stop at
    // maxDeform.
    EXPECT_NEAR(BodyDent(), damage->maxDeform, 1e-4f);
    const auto& vertices = bodyMesh->mesh()->vertices();
    const auto& undamaged = damage->m_meshData[0].permaVerts;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (Vector3::Distance(undamaged[i], {0, 1, 0}) > damage->deformRadius) {
            EXPECT_EQ(vertices[i], undamaged[i]);
        }
    }
}

// A dent must shade as one: its slopes face into it, while the panel round it and a repaired panel keep the
// normals they were made with.
TEST_F(VehicleDamage, ADentTurnsTheNormalsOfItsSlopesAndARepairGivesTheMadeOnesBack)
{
    bodyMesh->SetSharedMesh(ShadedGrid(1.0f));
    // The mesh was swapped after the fixture's Reset, so the vertices and normals must be recorded
    // again.
    damage->Reset();
    const std::vector<Vector3> made = bodyMesh->mesh()->normals();
    const Vector3 centre{0, 1, 0};
    Impact(centre, 8.0f);
    ASSERT_GT(BodyDent(), 0.1f);
    const auto& undamaged = damage->m_meshData[0].permaVerts;
    const auto& normals = bodyMesh->mesh()->normals();
    ASSERT_EQ(normals.size(), made.size());
    int slopesFacingIn = 0;
    for (std::size_t i = 0; i < normals.size(); ++i) {
        const float distance = Vector3::Distance(undamaged[i], centre);
        // A vertex just outside the radius can share a triangle with one that moved, and its
        // normal then turns too. The diagonal of a cell is 0.141 m, so a margin of 0.15 leaves
        // those out.
        if (distance > damage->deformRadius + 0.15f) {
            EXPECT_EQ(normals[i], made[i]) << "vertex " << i << " is outside the dent";
            continue;
        }
        Vector3 inward = centre - undamaged[i];
        inward.y = 0.0f;
        // The middle and the rim are left out, as the surface is nearly flat there. The made
        // normal is subtracted first so that its own lean does not count as facing inwards.
        if (distance > 0.3f && distance < 0.8f && Vector3::Dot(normals[i] - made[i], inward.normalized()) > 0.05f) {
            ++slopesFacingIn;
        }
    }
    EXPECT_GT(slopesFacingIn, 50) << "the slopes of the dent lean in towards its centre";
    damage->RepairInstant();
    for (std::size_t i = 0; i < normals.size(); ++i) EXPECT_EQ(bodyMesh->mesh()->normals()[i], made[i]);
}

TEST_F(VehicleDamage, GlassCracksAboveTheWallLimitAndShattersOnlyAfterThePause)
{
    HitWall(62.0f);   // top speed 80: the wall limit is a read-out of 62.4
    Impact({0, 1, 0}, 5.0f);
    EXPECT_FALSE(damage->isCracked());
    HitWall(63.0f);
    Impact({0, 1, 0}, 5.0f);
    ASSERT_TRUE(damage->isCracked());
    for (const Renderer* window : windows) EXPECT_EQ(Shatter(*window), 1.0f);
    // Half a second is inside the pause of one second. The refused hit must not start the pause
    // anew, since the next one comes 0.6 s later and has to shatter the glass.
    game.seconds(0.5);
    HitWall(70.0f);
    Impact({0, 1, 0}, 5.0f);
    EXPECT_FALSE(damage->isCompletelyCracked()) << "within the second after the crack";
    game.seconds(0.6);
    HitWall(70.0f);
    Impact({0, 1, 0}, 5.0f);
    ASSERT_TRUE(damage->isCompletelyCracked());
    for (const Renderer* window : windows) EXPECT_FALSE(window->enabled());
    EXPECT_TRUE(fragments->isPlaying());
}

TEST_F(VehicleDamage, RepairBouncesTheDentsBackAndFadesTheGlassIn)
{
    HitWall(70.0f);
    Impact({0, 1, 0}, 100.0f);
    ASSERT_TRUE(damage->isCracked());
    damage->DoBounce();
    EXPECT_TRUE(damage->IsRepairing());
    game.seconds(4.0);
    EXPECT_TRUE(damage->IsRepairing()) << "0.5 m at 0.1 m/s takes about 5 s";
    EXPECT_FALSE(damage->isCracked()) << "the glass fades back in well before";
    for (const Renderer* window : windows) EXPECT_EQ(Shatter(*window), 0.0f);
    // Now about 5.2 s have passed, beyond the 5 s that the dent needs.
    game.seconds(1.2);
    EXPECT_FALSE(damage->IsRepairing());
    // The body may stop within the threshold, while the hull has to be back exactly.
    EXPECT_LT(BodyDent(), damage->bounceThreshold);
    EXPECT_EQ(HullDent(), 0.0f);
}

TEST_F(VehicleDamage, ABounceBackWithATenSecondStepCompletesInOneCall)
{
    Impact({0, 1, 0}, 100.0f);
    damage->DoBounce();
    // At 0.1 m/s this step covers 1 m for a dent of 0.5 m, so it must stop at the undamaged shape
    // and not swing through to the other side.
    EXPECT_TRUE(damage->Repair(10.0f));
    EXPECT_FALSE(damage->IsRepairing());
    EXPECT_LT(BodyDent(), damage->bounceThreshold);
}

TEST_F(VehicleDamage, RepairCracksOnIntactGlassOnlyEndsTheGlassRepair)
{
    damage->DoBounce();
    EXPECT_FALSE(damage->isRepairingGlass()) << "nothing cracked, nothing to fade";
    // Without an Impact after it this hit breaks nothing, so the glass is still whole when
    // RepairCracks runs.
    HitWall(70.0f);
    damage->RepairCracks(0.1f);
    EXPECT_FALSE(damage->isRepairingGlass());
    EXPECT_FALSE(damage->isCracked());
    for (const Renderer* window : windows) EXPECT_TRUE(window->enabled());
}

TEST_F(VehicleDamage, AnInstantRepairKeepsEarlierDentsFromComingBack)
{
    Impact({0.8f, 1, 0.8f}, 100.0f);
    ASSERT_GT(BodyDent(), 0.4f);
    damage->RepairInstant();
    EXPECT_EQ(BodyDent(), 0.0f);
    // A light hit at the opposite corner, 2.4 m away, makes the mesh be written again. Had the
    // repair left the first dent in the working vertices, it would return here.
    Impact({-0.9f, 1, -0.9f}, 2.0f);
    const auto& vertices = bodyMesh->mesh()->vertices();
    const auto& undamaged = damage->m_meshData[0].permaVerts;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (Vector3::Distance(undamaged[i], {0.8f, 1, 0.8f}) < 0.3f) {
            EXPECT_EQ(vertices[i], undamaged[i]);
        }
    }
}

TEST_F(VehicleDamage, TheInteriorWindowShowsTheCracksAndTheOutsideOnesComeBackWithThem)
{
    HitWall(70.0f);
    Impact({0, 1, 0}, 5.0f);
    ASSERT_TRUE(damage->isCracked());
    damage->OnCameraChange(true);
    EXPECT_EQ(Shatter(*interiorWindow), 1.0f);
    // From inside, the list holds the interior window alone, which must have received the crack
    // that was made on the outside ones.
    ASSERT_EQ(damage->glassRenderers().size(), 1u);
    damage->OnCameraChange(false);
    for (const Renderer* window : windows) EXPECT_EQ(Shatter(*window), 1.0f);
}

TEST_F(VehicleDamage, TheCenterOfMassSurvivesTheColliderRebuild)
{
    body->SetCenterOfMass({0, -0.4f, 0.2f});
    // Denting the hull gives the body a changed collider, at which physics would normally work out
    // the centre of mass afresh and lose the one set by hand.
    Impact({0, 1, 0}, 100.0f);
    ASSERT_GT(HullDent(), 0.0f);
    EXPECT_EQ(body->centerOfMass(), Vector3(0, -0.4f, 0.2f));
}

TEST_F(VehicleDamage, AFullSpeedHitOnAWallCracksTheGlassAndDentsTheBody)
{
    // Raises the box to the height of the panel, so that the contact lies near the vertices it
    // should dent.
    static_cast<BoxCollider*>(carBox)->SetCenter(Vector3(0, 1, 0));
    input->readout = 70.0f;
    body->SetVelocity({0, 0, 35});
    for (int i = 0; i < 120 && !damage->isCracked(); ++i) {
        game.frames(1);
        // The speed is renewed until the glass cracks, so nothing slows the car on its way of
        // about 19 m to the wall.
        if (!damage->isCracked()) body->SetVelocity({0, 0, 35});
    }
    EXPECT_TRUE(damage->isCracked());
    EXPECT_GT(BodyDent(), 0.0f);
    EXPECT_GT(HullDent(), 0.0f);
}
