/*
 * Looks a part's template up by name alone; bundleName plays no part, and without an engine the
 * result is null.
 */
#include "customization/model/AssetReference.h"

#include "frame/GameHost.h"
#include "platform/engine.h"

namespace Customization {
const GameObject* AssetReference::Resolve() const
{
    Engine* engine = GameHost::TryEngine();
    if (name.empty() || !engine || !engine->HasTemplate(name)) return nullptr;
    return engine->LoadTemplate(name);
}
}  // namespace Customization
