/*
 * Attaches this object to a target and gives the target's materials a render queue just after its
 * own, so that they draw later.
 */
#include "tutorial/missions/HighlighRenderer.h"

#include <memory>

#include "platform/game_object.h"
#include "platform/renderer.h"
#include "platform/transform.h"

namespace ZUNO::FTUE {

void HighlighRenderer::SetObjectToHighlight(Transform& objective)
{
    transform().SetParent(&objective, false);
    transform().SetLocalPosition(Vector3::zero());
    transform().SetLocalRotation(Quaternion::identity());
    const Renderer* own = GetComponent<Renderer>();
    const std::shared_ptr<Material> ownMaterial = own ? own->sharedMaterial() : nullptr;
    if (!ownMaterial) return;
    const int queue = ownMaterial->renderQueue();
    for (Renderer* renderer : objective.gameObject().GetComponentsInChildren<Renderer>(true)) {
        // This object is already a child of the target, so its own renderer turns up in the search
        // and must keep its queue; with 3000 here, the others get 3001.
        if (renderer == own) continue;
        if (const std::shared_ptr<Material> material = renderer->material()) material->SetRenderQueue(queue + 1);
    }
}

}  // namespace ZUNO::FTUE
