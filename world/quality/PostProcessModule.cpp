#include "world/quality/PostProcessModule.h"

#include "platform/rendering.h"

// The colour-grading component sets the keywords itself when it hears of the profile change.
void PostProcessModule::Apply()
{
    RenderWorld* world = World();
    if (!world) return;
    world->shaderGlobals().DisableKeyword(kLutKeyword);
    world->shaderGlobals().DisableKeyword(kVignetteKeyword);
}
