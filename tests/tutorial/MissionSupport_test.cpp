// The small tutorial components: the countdown sound stepper, the highlight overlay's draw order, the highlights
// shown while the player's car is inside a volume, the trigger relay that reports colliders already inside when
// it is enabled again, and the mini tip view's showing state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "actionphase/driving/PlayerTrigger.h"
#include "actionphase/driving/TriggerListener.h"
#include "frame/audio/AudioRig.h"
#include "platform/canvas.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/physics.h"
#include "platform/physics_collider.h"
#include "platform/physics_rigidbody.h"
#include "platform/rect_transform.h"
#include "platform/transform.h"
#include "tutorial/missions/Camaras321_CM_Sound.h"
#include "tutorial/missions/FTUEUIMiniTipBox.h"
#include "tutorial/missions/HighlighRenderer.h"
#include "tutorial/missions/TriggerHighlights.h"

using namespace ZUNO::FTUE;

// Checks five small tutorial components one at a time, each in a game set up for that case alone.
// The cases build a component in code, call it directly or through ComponentHooks, and compare
// what it leaves behind: started sounds, draw queues, active flags, event counts or canvas values.
// Only the trigger relay case adds physics, because there the enters and exits have to come from
// overlapping colliders; the highlight volume gets its calls by hand.
TEST(Camaras321_CM_Sound, EachCallPlaysTheNextCountdownSoundAndTheFifthStartsAgain)
{
    AudioRig rig;
    Camaras321_CM_Sound& sound = rig.game.Spawn<Camaras321_CM_Sound>();
    std::vector<std::string> played;
    for (int call = 0; call < 6; ++call) {
        const std::size_t before = rig.Started().size();
        sound.NextSound();
        rig.game.frames(1);
        const std::vector<std::string> all = rig.Started();
        ASSERT_EQ(all.size(), before + 1) << "call " << call + 1;
        played.push_back(all.back());
    }
    EXPECT_EQ(played, (std::vector<std::string>{"SFX_Mission_02_3", "SFX_Mission_02_2", "SFX_Mission_02_1",
                                                 "SFX_Mission_02_GO", "SFX_Mission_02_3", "SFX_Mission_02_2"}));
}

TEST(HighlighRenderer, SitsOnTheTargetAndTheTargetsRenderersDrawOneQueueStepAfterIt)
{
    GameHarness game;
    const auto shader = std::make_shared<Shader>("Unlit/Color");
    const auto glow = std::make_shared<Material>(shader);
    // This number sets the result: the target's renderers must end at 3000 + 1 = 3001, although
    // they start at 2000.
    glow->SetRenderQueue(3000);
    const auto body = std::make_shared<Material>(shader);
    body->SetRenderQueue(2000);

    GameObject& target = game->CreateGameObject("Target");
    target.transform().SetPosition({10.0f, 0.0f, 5.0f});
    // The target and its wheel share one material, so a write to it, instead of to a renderer's
    // own copy, would show up in body's queue below.
    target.AddComponent<MeshRenderer>().SetSharedMaterial(body);
    // A child of the target, which shows that the change reaches renderers further down as well.
    GameObject& part = game->CreateGameObject("Wheel", target.transform());
    part.AddComponent<MeshRenderer>().SetSharedMaterial(body);
    GameObject& highlight = game->CreateGameObject("Highlight");
    // Placed away from the target, so a matching position afterwards can only come from the call.
    highlight.transform().SetPosition({-3.0f, 2.0f, 0.0f});
    MeshRenderer& own = highlight.AddComponent<MeshRenderer>();
    own.SetSharedMaterial(glow);

    highlight.AddComponent<HighlighRenderer>().SetObjectToHighlight(target.transform());

    EXPECT_EQ(highlight.transform().parent(), &target.transform());
    EXPECT_EQ(highlight.transform().position(), Vector3(10.0f, 0.0f, 5.0f));
    EXPECT_EQ(target.GetComponent<MeshRenderer>()->material()->renderQueue(), 3001);
    EXPECT_EQ(part.GetComponent<MeshRenderer>()->material()->renderQueue(), 3001);
    EXPECT_EQ(body->renderQueue(), 2000) << "the shared material of other objects stays as it was";
    // Once re-parented, the highlight is itself below the target, so it has to be left out of the
    // queue change. Raised to 3001 like the others, it would no longer be sure to draw before
    // them.
    EXPECT_FALSE(own.hasOwnMaterial()) << "the highlight keeps its shared material";
    EXPECT_EQ(glow->renderQueue(), 3000);
}

TEST(TriggerHighlights, ShowsItsHighlightsOnlyWhileThePlayersCarIsInside)
{
    struct Case {
        const char* name;
        int layer;
        bool marker;
        bool shows;
    };
    // Layer 13 and the marker are both required. The second row lacks the marker and the third the
    // layer, so a check of just one of them would fail a row.
    const Case cases[] = {{"the player's car", 13, true, true},
                          {"a collider on the player layer without the marker", 13, false, false},
                          {"a marked collider on another layer", 9, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game;
        GameObject& volume = game->CreateGameObject("Volume");
        TriggerHighlights& trigger = volume.AddComponent<TriggerHighlights>();
        GameObject& arrow = game->CreateGameObject("Arrow");
        trigger.highlights.push_back(arrow);
        GameObject& car = game->CreateGameObject("CarTrigger");
        car.SetLayer(c.layer);
        BoxCollider& collider = car.AddComponent<BoxCollider>();
        if (c.marker) car.AddComponent<PlayerTrigger>();
        // The first frame lets the component start and hide what is in its list, so the arrow has
        // to be added before it.
        game.frames(1);
        EXPECT_FALSE(arrow.activeSelf()) << "hidden when it starts";

        ComponentHooks::TriggerEnter(trigger, collider);
        EXPECT_EQ(arrow.activeSelf(), c.shows);
        // In the two rows that never showed the arrow, the exit must not turn it on either.
        ComponentHooks::TriggerExit(trigger, collider);
        EXPECT_FALSE(arrow.activeSelf());
    }
}

TEST(TriggerListener, ReportsACollidersAlreadyInsideAgainEachTimeItIsEnabled)
{
    GameHarness game;
    AddPhysics(game.engine());
    GameObject& zone = game->CreateGameObject("Zone");
    SphereCollider& sphere = zone.AddComponent<SphereCollider>();
    sphere.SetRadius(5.0f);
    sphere.SetIsTrigger(true);
    TriggerListener& listener = zone.AddComponent<TriggerListener>();
    int enters = 0;
    int exits = 0;
    listener.OnEnter.Add(EventKey::Explicit(&enters), [&](Collider*) { ++enters; });
    listener.OnExit.Add(EventKey::Explicit(&exits), [&](Collider*) { ++exits; });
    GameObject& car = game->CreateGameObject("Car");
    // Without gravity the car stays at the origin, inside the sphere of radius 5; a fall would in
    // time add an exit of its own.
    car.AddComponent<Rigidbody>().SetUseGravity(false);
    car.AddComponent<BoxCollider>();
    game.frames(3);
    ASSERT_EQ(enters, 1);

    // The car does not move while the listener is off, so no border is crossed and the second
    // enter has to come from the listener being enabled again.
    listener.SetEnabled(false);
    game.frames(3);
    listener.SetEnabled(true);
    game.frames(3);
    EXPECT_EQ(enters, 2) << "the car that stayed inside is reported anew";
    // The collider has to be on after the repeated report, or the exit below would go unnoticed.
    EXPECT_TRUE(sphere.enabled());

    // 50 is far outside the radius of 5. A total of one exit also shows that switching the
    // listener off and on reported none.
    car.transform().SetPosition({50.0f, 0.0f, 0.0f});
    game.frames(3);
    EXPECT_EQ(exits, 1);
}

TEST(FTUEUIMiniTipBox, InitializeLeavesItHiddenAndShowWithoutTextKeepsTheLastText)
{
    GameHarness game;
    GameObject& object = game->CreateGameObject("MiniTip");
    object.AddComponent<RectTransform>();
    FTUEUIMiniTipBox& box = object.AddComponent<FTUEUIMiniTipBox>();
    box.canvasGroup = object.AddComponent<CanvasGroup>();
    box.lbText = object.AddComponent<Text>();
    // Comes before Initialize on purpose: it gives Initialize a showing view to hide, and the
    // later Show an earlier text to keep.
    box.Show("Break the marked panes");
    box.Initialize();
    EXPECT_FALSE(box.isShowing);
    EXPECT_FLOAT_EQ(box.canvasGroup->alpha(), 0.0f);
    EXPECT_FALSE(box.canvasGroup->blocksRaycasts());

    // Turns the view on again without touching the label, which also shows that hiding did not
    // clear the text.
    box.Show();
    EXPECT_TRUE(box.isShowing);
    EXPECT_FLOAT_EQ(box.canvasGroup->alpha(), 1.0f);
    EXPECT_TRUE(box.canvasGroup->interactable());
    EXPECT_EQ(box.lbText->text(), "Break the marked panes");
}
