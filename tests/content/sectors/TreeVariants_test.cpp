// The trees of the off-road sector's wood as the scene places them: each spot shows one of the crowns, the same
// one on its far model and on the tree it brings, and names its variant holder and its far model's chooser.
#include <gtest/gtest.h>

#include <set>

#include "SectorRig.h"
#include "content/props/PropLibrary.h"
#include "platform/game_object.h"
#include "platform/physics_collider.h"
#include "platform/physics_rigidbody.h"
#include "platform/scene_manager.h"
#include "vehicle/visuals/Car_PropSphereDetection.h"
#include "world/props/OffroadTree.h"
#include "world/props/PropElement.h"
#include "world/props/PropSpawner.h"
#include "world/props/PropVariant.h"
#include "world/props/TreeVariant.h"

// The work falls in two halves. The loop over the placed trees compares each spot's propVariant
// with what its far model shows, and remembers the first tree. Then a car carrying a trigger
// sphere is put at that tree, and the prop its spawner now holds is checked against the same
// propVariant.
TEST(TreeVariants, TheWoodsTreesShowTheirSpotsCrownOnTheFarModelAndOnTheTreeBrought)
{
    SectorRig rig;
    Engine& engine = rig.game.engine();
    rig.game->scenes().LoadScene("LA_02_SceneOFFROAD");
    PropLibrary::BuildPools(engine);
    rig.game.frames(2);
    std::set<PropVariant> crowns;
    OffroadTree* first = nullptr;
    for (OffroadTree* tree : engine.FindObjectsOfType<OffroadTree>()) {
        const auto& spawner = *tree->GetComponent<PropSpawner>();
        ASSERT_TRUE(PropLibrary::HasTreeVariants(spawner.propType));
        ASSERT_TRUE(tree->treeVariant && tree->lod3Variant);
        EXPECT_EQ(&tree->lod3Variant->gameObject(), spawner.prefabReference_LOD3.get());
        EXPECT_EQ(tree->lod3Variant->GetCurrentVariant(), spawner.propVariant) << "the far model shows the spot's crown";
        crowns.insert(spawner.propVariant);
        // Kept for the second half. The assertion after the loop also fails the test when the
        // scene has no such tree, since the loop's own checks would then never run.
        if (!first) first = tree;
    }
    ASSERT_NE(first, nullptr);
    // Equality of sets asks two things: A, B and C each occur somewhere in the wood, and no other
    // variant does.
    EXPECT_EQ(crowns, (std::set<PropVariant>{PropVariant::A, PropVariant::B, PropVariant::C}));

    const auto& spawner = *first->GetComponent<PropSpawner>();
    GameObject& car = engine.CreateGameObject("Car");
    car.transform().SetPosition(spawner.transform().position() + Vector3(0.0f, 0.5f, 0.0f));
    // Kinematic, so gravity does not carry the car away from the tree during the half second that
    // follows.
    car.AddComponent<Rigidbody>().SetIsKinematic(true);
    GameObject& sphere = engine.CreateGameObject("PropSphereDetection", car.transform());
    SphereCollider& trigger = sphere.AddComponent<SphereCollider>();
    trigger.SetIsTrigger(true);
    trigger.SetRadius(5.0f);
    sphere.AddComponent<Car_PropSphereDetection>();
    // The prop is looked for only after these frames, which give the trigger time to meet the
    // spot.
    rig.game.seconds(0.5);
    ASSERT_TRUE(spawner.propObject);
    const auto* brought = spawner.propObject->GetComponent<PropVariantBehaviour>();
    ASSERT_NE(brought, nullptr);
    EXPECT_EQ(brought->GetCurrentVariant(), spawner.propVariant);
    // Crown A is expected to have no extra part switched on, B and C one each.
    const std::size_t shown = spawner.propVariant == PropVariant::A ? 0u : 1u;
    std::size_t extras = 0;
    for (const Prop_Variant& variant : brought->VariantList) {
        // Parts are summed over the whole list, not just the chosen entry, so one left on by
        // another variant shows: at a B spot, B's part plus a leftover C part gives 2 where 1 is
        // expected.
        for (const Ref<GameObject>& part : variant.enabledParts) extras += part->activeSelf() ? 1u : 0u;
    }
    EXPECT_EQ(extras, shown) << "only the chosen crown's extra part";
}
