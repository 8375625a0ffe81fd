// The airport's loop zone across overlapping volumes, and the ambient planes: strict alternation of two, path
// points reached within the precision box, one lap per turn.
#include <gtest/gtest.h>

#include <vector>

#include "GameHarness.h"
#include "actionphase/driving/PlayerTrigger.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/physics_collider.h"
#include "platform/physics_rigidbody.h"
#include "vehicle/physics/ZAV_VehicleControllerCustom.h"
#include "world/planes/ZAV_PlanePathPoint.h"
#include "world/planes/ZAV_PlanePhysics.h"
#include "world/planes/ZAV_PlanesController.h"
#include "world/props/AirportTrigger.h"
#include "world/props/AirportTriggerSender.h"
#include "world/props/VertexPropPainter.h"

namespace {
// A car with two trigger colliders and a loop zone made of two volumes. The tests call the trigger
// hooks directly, so contacts come in an exact order without a physics step, and each sender has
// to pass them on to the AirportTrigger on its parent.
struct LoopRig {
    LoopRig()
    {
        GameObject& car = game->CreateGameObject("Car");
        car.AddComponent<Rigidbody>();
        controller = &car.AddComponent<Tarmic::ZAV_VehicleControllerCustom>();
        // Two colliders let the same car enter one volume twice, so a single exit must not be
        // taken for the car having left.
        for (int i = 0; i < 2; ++i) {
            GameObject& part = game->CreateGameObject("PlayerTrigger", car.transform());
            part.AddComponent<PlayerTrigger>();
            carTriggers.push_back(&part.AddComponent<SphereCollider>());
        }
        GameObject& zone = game->CreateGameObject("LoopZone");
        zone.AddComponent<AirportTrigger>();
        for (int i = 0; i < 2; ++i) {
            GameObject& volume = game->CreateGameObject("LoopVolume", zone.transform());
            volume.AddComponent<BoxCollider>().SetIsTrigger(true);
            volumes.push_back(&volume.AddComponent<AirportTriggerSender>());
        }
        // Lets the components start before the first contact arrives.
        game.frames(1);
    }
    void Enter(int volume, int collider) { ComponentHooks::TriggerEnter(*volumes[volume], *carTriggers[collider]); }
    void Leave(int volume, int collider) { ComponentHooks::TriggerExit(*volumes[volume], *carTriggers[collider]); }

    GameHarness game;
    Tarmic::ZAV_VehicleControllerCustom* controller = nullptr;
    std::vector<SphereCollider*> carTriggers;
    std::vector<AirportTriggerSender*> volumes;
};
}  // namespace

TEST(AirportLoopZone, LoopModeHoldsAcrossOverlappingVolumesAndEndsOneFrameAfterTheLast)
{
    LoopRig rig;
    // Contacts add up over volumes and colliders: two in the first volume, a third in the second,
    // then two exits leave one open and loop mode must hold.
    rig.Enter(0, 0);
    rig.Enter(0, 1);
    EXPECT_TRUE(rig.controller->InsideLoop);
    rig.Enter(1, 0);
    rig.Leave(0, 0);
    rig.Leave(0, 1);
    // Frames are run before checking because an exit is decided on the frame after it, so a wrong
    // one would not show up immediately.
    rig.game.frames(2);
    EXPECT_TRUE(rig.controller->InsideLoop) << "still inside the second volume";

    // This closes the last contact and the next line opens a new one before any frame runs. The
    // delayed decision finds the car inside again, so loop mode never drops.
    rig.Leave(1, 0);
    rig.Enter(0, 0);   // into another volume within the same frame
    rig.game.frames(2);
    EXPECT_TRUE(rig.controller->InsideLoop);

    rig.Leave(0, 0);
    EXPECT_TRUE(rig.controller->InsideLoop) << "the exit is decided on the next frame";
    rig.game.frames(1);
    EXPECT_FALSE(rig.controller->InsideLoop);
}

namespace {
// Builds planes that each have a short straight path of their own. The tests add a
// ZAV_PlanesController, which decides whose turn it is.
struct PlaneRig {
    ZAV_PlanePhysics& Plane(const char* name, float x)
    {
        GameObject& object = game->CreateGameObject(name);
        object.transform().SetPosition({x, 0.0f, 0.0f});
        Rigidbody& body = object.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        // Kinematic and without gravity, the body is not moved by forces and does not fall from
        // its stand while it waits.
        body.SetIsKinematic(true);
        object.AddComponent<BoxCollider>();
        auto& plane = object.AddComponent<ZAV_PlanePhysics>();
        // Two points straight ahead at 5 and 10 metres keep the lap short: 10 metres at 8 m/s take
        // about 1.25 seconds once at speed.
        for (float z : {5.0f, 10.0f}) {
            GameObject& marker = game->CreateGameObject("PathPoint");
            marker.transform().SetPosition({x, 0.0f, z});
            auto& point = marker.AddComponent<ZAV_PlanePathPoint>();
            point.gravity = false;
            point.overrideVelocity = true;
            point.linearVelocity = 400.0f;   // 8 m/s at the 0.02 s step
            point.acelerationRate = 50.0f;
            // Points are visited in list order, so Path.back() is the far one at 10 metres, which
            // the teleport test changes.
            plane.Path.push_back(&point);
        }
        return plane;
    }

    GameHarness game;
    // Must stay below game, because members are initialised in declaration order and this one
    // needs the engine.
    PhysicsWorld& world = AddPhysics(game.engine());
};
}  // namespace

TEST(AmbientPlanes, TwoPlanesAlternateStrictlyLapAfterLap)
{
    PlaneRig rig;
    ZAV_PlanePhysics& first = rig.Plane("PlaneA", 0.0f);
    // 50 metres to the side, so the two paths never meet.
    ZAV_PlanePhysics& second = rig.Plane("PlaneB", 50.0f);
    auto& controller = rig.game->CreateGameObject("Planes").AddComponent<ZAV_PlanesController>();
    controller.planesAI = {&first, &second};
    std::vector<ZAV_PlanePhysics*> turns;
    ZAV_PlanePhysics* last = nullptr;
    // Stops after six recorded turns or 60 * 40 = 2400 frames, so a plane that never finishes its
    // lap ends in a failed check and not in an endless loop.
    for (int frame = 0; frame < 60 * 40 && turns.size() < 6; ++frame) {
        rig.game.frames(1);
        // An entry is added when the current plane changes, not on every frame, so four entries
        // mean three changes after the first.
        if (controller.currentPlaneAI.get() != last) {
            last = controller.currentPlaneAI.get();
            turns.push_back(last);
        }
    }
    ASSERT_GE(turns.size(), 4u) << "each lap ends and hands over";
    for (std::size_t i = 1; i < turns.size(); ++i) EXPECT_NE(turns[i], turns[i - 1]);
    EXPECT_FALSE(first.movementEnabled && second.movementEnabled);
}

// A plane put back at its stand by a teleporting point comes back in a fresh colour of its palette.
TEST(AmbientPlanes, ATeleportBackToTheStandRepaintsThePlane)
{
    PlaneRig rig;
    ZAV_PlanePhysics& plane = rig.Plane("PlaneA", 0.0f);
    plane.Path.back()->TeleportToNextPoint = true;
    auto& painter = plane.gameObject().AddComponent<VertexPropPainter>();
    // With automatic painting off the plane keeps its starting colour until the teleport. Red is
    // the single palette entry, so the result is known however the painter picks.
    painter.AutoPaint = false;
    painter.PropColors = {Color::red()};
    plane.vertexPainter = painter;
    auto& controller = rig.game->CreateGameObject("Planes").AddComponent<ZAV_PlanesController>();
    controller.planesAI = {&plane};
    rig.game.frames(1);
    // Baseline before the lap: the colour must still be white, otherwise the red below could come
    // from start-up.
    EXPECT_EQ(painter.currentColor, Color::white());
    // Leaves the loop as soon as the colour turns red, or after 1200 frames, in which case the
    // check below fails.
    for (int frame = 0; frame < 60 * 20 && painter.currentColor != Color::red(); ++frame) rig.game.frames(1);
    EXPECT_EQ(painter.currentColor, Color::red());
}
