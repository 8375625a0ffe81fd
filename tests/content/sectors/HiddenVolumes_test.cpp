// Nothing meant to stay unseen reaches the frame: no pure trigger volume of the drive's scenes carries a renderer
// that draws, and the sectors build no line renderers (bounds, gizmos, debug lines).
#include <gtest/gtest.h>

#include <string>

#include "EngineHarness.h"
#include "SectorRig.h"
#include "content/Content.h"
#include "frame/GameHost.h"
#include "platform/game_object.h"
#include "platform/line_renderer.h"
#include "platform/mesh_renderer.h"
#include "platform/physics.h"
#include "platform/physics_collider.h"
#include "platform/physics_rigidbody.h"
#include "platform/scene_manager.h"
#include "playerdata/ManagerPlayerData.h"
#include "world/quality/PerformanceManager.h"

TEST(HiddenVolumes, NoTriggerVolumeOrDebugLineIsDrawn)
{
    for (const char* scene : {"LV_02Game", "LA_02_SceneCITY", "LA_02_SceneAIRPORT", "LA_02_SceneOFFROAD"}) {
        SCOPED_TRACE(scene);
        SectorRig rig;
        rig.game->scenes().LoadScene(scene);
        rig.game.frames(3);
        int drawnVolumes = 0;
        for (Collider* collider : rig.game->FindObjectsOfType<Collider>()) {
            // A pure volume: a trigger on an object that is nothing else (no body, no solid collider).
            if (!collider->isTrigger() || collider->gameObject().GetComponent<Rigidbody>()) continue;
            bool solid = false;
            for (const Collider* other : collider->gameObject().GetComponents<Collider>()) solid = solid || !other->isTrigger();
            if (solid) continue;
            const MeshRenderer* renderer = collider->gameObject().GetComponent<MeshRenderer>();
            if (!renderer || !renderer->enabled()) continue;
            if (++drawnVolumes <= 5) ADD_FAILURE() << "the trigger " << collider->gameObject().name() << " is drawn";
        }
        EXPECT_EQ(drawnVolumes, 0);
        EXPECT_TRUE(rig.game->FindObjectsOfType<LineRenderer>().empty()) << "a line renderer in " << scene;
    }
}
