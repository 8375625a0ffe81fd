/*
 * Removes the scene's lightmaps by handle when the component is destroyed.
 */
#include "content/lighting/SceneLightmapBlock.h"

#include "platform/rendering.h"

void SceneLightmapBlock::OnDestroy()
{
    if (RenderWorld* world = RenderWorld::Of(engine())) world->lightmaps().RemoveScene(sceneHandle);
}
