// Darkness volumes: HD profiles only, a smooth fade in and out, and a fade that runs again after the object
// was switched off in the middle of one.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "platform/game_object.h"
#include "platform/physics_collider.h"
#include "world/props/IVertexPainter.h"
#include "world/props/ZAV_DarknesMesh.h"
#include "world/props/ZAV_DarknesMeshTrigger.h"
#include "world/quality/PerformanceManager.h"

namespace {
// The tests put a ZAV_DarknesMesh on a car, send the car through a trigger volume and read the
// outcome from a painter on the same object that just stores the last alpha it was handed. DarkRig
// builds that scene and calls the trigger hooks itself, so no colliders have to overlap. The
// profile index is set before an entry, and the harness clock then moves the fade along.
class AlphaProbe : public Component, public IVertexPainter {
public:
    void PaintAlphaValue(float alphaValue) override { alpha = alphaValue; }
    void RuntimePaint(Color) override {}
    void EditorPaint(Color) override {}
    float alpha = 1.0f;
};

struct DarkRig {
    DarkRig()
    {
        performance = &game.Spawn<PerformanceManager>();
        GameObject& volume = game->CreateGameObject("UnderBridge");
        volume.AddComponent<BoxCollider>().SetIsTrigger(true);
        trigger = &volume.AddComponent<ZAV_DarknesMeshTrigger>();
        trigger->dark_light_Value = 0.3f;
        car = &game->CreateGameObject("Car");
        probe = &car->AddComponent<AlphaProbe>();
        darkness = &car->AddComponent<ZAV_DarknesMesh>();
        carCollider = &car->AddComponent<BoxCollider>();
        game.seconds(1.0);   // past the spawned-inside window
    }
    void Enter() { ComponentHooks::TriggerEnter(*trigger, *carCollider); }
    void Leave() { ComponentHooks::TriggerExit(*trigger, *carCollider); }

    GameHarness game;
    PerformanceManager* performance = nullptr;
    ZAV_DarknesMeshTrigger* trigger = nullptr;
    GameObject* car = nullptr;
    AlphaProbe* probe = nullptr;
    ZAV_DarknesMesh* darkness = nullptr;
    BoxCollider* carCollider = nullptr;
};
}  // namespace

TEST(Darkness, OnlyHdProfilesDarkenAndTheFadeGoesBothWays)
{
    DarkRig rig;
    rig.performance->actualProfileIndex = 1;
    // Three seconds leave a wrongly started fade ample time to show, so an alpha still at 1 means
    // that none began.
    rig.Enter();
    rig.game.seconds(3.0);
    EXPECT_FLOAT_EQ(rig.probe->alpha, 1.0f);

    rig.performance->actualProfileIndex = 2;
    // No Leave came before this second entry, so the entry ignored under profile 1 must not block
    // this one.
    rig.Enter();
    rig.game.frames(2);
    EXPECT_LT(rig.probe->alpha, 1.0f);
    EXPECT_GT(rig.probe->alpha, 0.3f) << "a fade, not a jump";
    rig.game.seconds(5.0);
    EXPECT_FLOAT_EQ(rig.probe->alpha, 0.3f);
    rig.Leave();
    rig.game.seconds(5.0);
    EXPECT_FLOAT_EQ(rig.probe->alpha, 1.0f);
}

TEST(Darkness, AnObjectSwitchedOffMidFadeDarkensAgainInTheNextVolume)
{
    DarkRig rig;
    rig.performance->actualProfileIndex = 3;
    rig.Enter();
    rig.game.frames(3);
    // After three frames the fade is under way. The next check runs without another frame, so the
    // reset has to happen inside SetActive itself.
    rig.car->SetActive(false);
    EXPECT_FLOAT_EQ(rig.probe->alpha, 1.0f) << "reset on deactivation";
    rig.car->SetActive(true);
    rig.game.seconds(1.0);
    // The car never left the first volume, so darkening here must not depend on having seen an
    // exit.
    rig.Enter();
    rig.game.seconds(5.0);
    EXPECT_FLOAT_EQ(rig.probe->alpha, 0.3f);
}
