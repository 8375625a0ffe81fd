#include "content/multiplayer/MinimapRigContent.h"

#include "content/sectors/SectorKit.h"
#include "frame/assetpacks/AssetBundle.h"
#include "multiplayer/hud/MiniMap.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/layers.h"
#include "platform/transform.h"

namespace {
// The camera sits high inside the rig, so buildings never come between it and the ground; an orthographic view
// keeps the scale the same wherever the car drives.
void MinimapRigContentBuild(GameObject& root)
{
    root.AddComponent<MiniMap>();
    GameObject& lens = root.engine().CreateGameObject("MiniMapCamera", root.transform());
    lens.transform().SetLocalPosition({0.0f, 290.0f, 0.0f});
    lens.transform().SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    Camera& camera = lens.AddComponent<Camera>();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(MinimapRigContent::kViewHalfHeight);
    camera.SetNearClipPlane(1.0f);
    camera.SetFarClipPlane(600.0f);
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(Color(0.16f, 0.2f, 0.16f, 1.0f));
    camera.SetCullingMask(LayerBit(SectorKit::kGroundLayer) | LayerBit(MiniMap::kMarkerLayer));
    camera.SetDepth(10.0f);
    camera.SetEnabled(false);
}
}  // namespace

void MinimapRigContent::AddToPack(AssetBundle& bundle)
{
    bundle.AddObject(kRig, MinimapRigContentBuild);
}
