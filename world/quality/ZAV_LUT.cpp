/*
 * Turns the profile's two switches into global shader state. Start, profile changes and table
 * swaps all pass through OnPerformanceProfileChanged, which refreshes the switches before SetupLUT
 * writes the globals. Those globals are shared by the whole render world, so the last writer wins.
 */
#include "world/quality/ZAV_LUT.h"

#include "platform/game_object.h"
#include "platform/rendering.h"
#include "platform/shader_globals.h"
#include "platform/texture.h"
#include "world/quality/PerformanceManager.h"
#include "world/quality/PostProcessModule.h"

void ZAV_LUT::Awake()
{
    currentLutTexture = lutTexture;
    OnPerformanceProfileChanged();
}

void ZAV_LUT::Start()
{
    RenderWorld* world = RenderWorld::Of(engine());
    if (!world) return;
    ShaderGlobals& globals = world->shaderGlobals();
    // Starts from the neutral state, which is what remains if there is no performance manager to
    // read a profile from.
    globals.DisableKeyword("ZAV_LUT");
    globals.SetGlobalTexture("_LUT", lutNeutralTexture);
    globals.DisableKeyword("ZAV_VIG");
    globals.SetGlobalFloat("_VigSurface", 0.0f);
    OnPerformanceProfileChanged();
}

void ZAV_LUT::OnEnable()
{
    PerformanceManager::OnPerformanceProfileChanged.Add(this, &ZAV_LUT::OnPerformanceProfileChanged);
}

void ZAV_LUT::OnDisable()
{
    PerformanceManager::OnPerformanceProfileChanged.Remove(this, &ZAV_LUT::OnPerformanceProfileChanged);
}

void ZAV_LUT::OnPerformanceProfileChanged()
{
    const PerformanceManager* manager = PerformanceManager::instance();
    if (!manager) return;
    const PostProcessModule* module = manager->GetModule<PostProcessModule>();
    // A profile without the post-process module turns both effects off.
    LUT_Enabled = module && module->ZAV_LUT_Enabled;
    Vignette_Enabled = module && module->ZAV_Vignette_Enabled;
    SetupLUT();
}

void ZAV_LUT::SetupLUT()
{
    RenderWorld* world = RenderWorld::Of(engine());
    if (!world) return;
    ShaderGlobals& globals = world->shaderGlobals();
    const auto setVignette = [&] {
        globals.SetGlobalFloat("_VigInt", intenstiy);
        globals.SetGlobalFloat("_VigSurface", surface);
        globals.SetGlobalColor("_VigColor", vigColor);
    };
    // Grading needs both the profile's consent and a table.
    if (LUT_Enabled && currentLutTexture) {
        globals.EnableKeyword("ZAV_LUT");
        globals.SetGlobalTexture("_LUT", currentLutTexture);
        setVignette();
    } else {
        globals.DisableKeyword("ZAV_LUT");
        globals.SetGlobalTexture("_LUT", lutNeutralTexture);
    }
    // Must follow the grading branch: that one writes the vignette values too, and with the
    // vignette off the surface has to end at 0.
    if (Vignette_Enabled) {
        globals.EnableKeyword("ZAV_VIG");
        setVignette();
    } else {
        globals.DisableKeyword("ZAV_VIG");
        globals.SetGlobalFloat("_VigSurface", 0.0f);
    }
}

void ZAV_LUT::SetUpNewLUT(std::shared_ptr<Texture2D> newLUT)
{
    currentLutTexture = std::move(newLUT);
    OnPerformanceProfileChanged();
}

void ZAV_LUT::ResetLUT()
{
    // Goes back to the table set on the component, undoing SetUpNewLUT.
    currentLutTexture = lutTexture;
    OnPerformanceProfileChanged();
}
