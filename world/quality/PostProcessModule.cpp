#include "world/quality/PostProcessModule.h"

#include "frame/GameHost.h"
#include "platform/rendering.h"
#include "world/quality/ZAV_LUT.h"

// A scene with a colour-grading component sets the keywords itself when it hears of the profile change.
void PostProcessModule::Apply()
{
    const Engine* engine = GameHost::TryEngine();
    RenderWorld* world = engine ? RenderWorld::Of(*engine) : nullptr;
    if (!world || engine->FindObjectOfType<ZAV_LUT>()) return;
    world->shaderGlobals().DisableKeyword(kLutKeyword);
    world->shaderGlobals().DisableKeyword(kVignetteKeyword);
}
