/*
 * Turns a table of constants into the performance table given to the performance manager. Each row
 * of kRows passes through MakeProfile, which calls one small maker per configurable module and
 * gathers the results into a Profile; MakePerformanceTable collects the profiles beside a list of
 * module types and the frame-rate limits. Some row values feed several modules, so one change in a
 * row can move more than one setting.
 */
#include "content/setup/PerformanceProfiles.h"

#include <array>
#include <string>
#include <typeindex>

#include "platform/game_object.h"
#include "world/quality/AAModule.h"
#include "world/quality/ActionPhaseModule.h"
#include "world/quality/CameraSettings.h"
#include "world/quality/FlareModule.h"
#include "world/quality/FogModule.h"
#include "world/quality/GeometryModule.h"
#include "world/quality/PerformanceManagerImpl.h"
#include "world/quality/PostProcessModule.h"
#include "world/quality/ScreenModule.h"
#include "world/quality/ShaderModule.h"
#include "world/quality/ShadowModule.h"
#include "world/quality/TextureModule.h"
#include "world/quality/ZavSequencerModule.h"

namespace {

// One profile's values; the modules are made from it in the setup's order. Only Low draws below the screen's
// resolution: Medium is the ceiling of every SD-rated device, and its picture stays sharp.
struct Row {
    const char* name;
    // Read twice, as the AA module's switch and as the camera's allowMSAA, so the two agree in
    // every profile.
    bool antialiasing;
    AAModule::AAFilter aaFilter;
    // Also the camera's far clip, so changing it moves the fog's start and end as well.
    float farClip;             // metres; the fog ends there
    float lodBias;
    int shaderLod;
    ShadowQuality shadows;
    ShadowResolution shadowResolution;
    float shadowDistance;      // metres
    TextureModule::TextureQuality textures;
    AnisotropicFiltering anisotropic;
    float renderScale;
    // Sets the whole effect group at once: the module, its LUT and its vignette.
    bool postProcess;
    bool buildingDetails;
    // The one switch that goes off as the profiles rise: on in Low and Medium, off in High and
    // Ultra.
    bool propsLod3;
    bool propsCrossFade;
    float blobShadowDistance;  // metres
    float propSphere;          // metres
    // Already squared: 16, 25, 36 and 49 are the squares of 4, 5, 6 and 7.
    float trafficSqrDistance;
    bool hdr;
    bool sunFlare;
    bool lightsFlare;
};

using Filter = AAModule::AAFilter;
using Textures = TextureModule::TextureQuality;
// Values are matched to Row's fields by position, so a new field needs a value at the same place
// in all four rows; two neighbouring bools swapped would still compile. A value whose switch is
// off is still copied, such as Low's x2 filter and 40 metre shadow distance.
constexpr std::array<Row, 4> kRows{{
    {"Low", false, Filter::x2, 250.0f, 0.7f, 200, ShadowQuality::Disable, ShadowResolution::Low, 40.0f,
     Textures::HalfRes, AnisotropicFiltering::Disable, 0.75f, false, false, true, false, 2.0f, 50.0f, 16.0f, false,
     false, false},
    {"Medium", true, Filter::x2, 400.0f, 1.0f, 300, ShadowQuality::HardOnly, ShadowResolution::Medium, 80.0f,
     Textures::FullRes, AnisotropicFiltering::Enable, 1.0f, true, true, true, true, 2.5f, 75.0f, 25.0f, false,
     false, true},
    {"High", true, Filter::x4, 600.0f, 1.5f, 400, ShadowQuality::All, ShadowResolution::High, 120.0f,
     Textures::FullRes, AnisotropicFiltering::Enable, 1.0f, true, true, false, true, 3.0f, 100.0f, 36.0f, true,
     true, true},
    {"Ultra", true, Filter::x8, 900.0f, 2.0f, 600, ShadowQuality::All, ShadowResolution::VeryHigh, 200.0f,
     Textures::FullRes, AnisotropicFiltering::ForceEnable, 1.0f, true, true, false, true, 3.5f, 125.0f, 49.0f,
     true, true, true},
}};

constexpr float kFogStartShare = 0.5f;   // of the far clip distance

std::shared_ptr<ModuleSetup> MakeModuleSetup()
{
    auto setup = std::make_shared<ModuleSetup>();
    for (const std::type_index type :
         {std::type_index(typeid(AAModule)), std::type_index(typeid(FogModule)), std::type_index(typeid(GeometryModule)),
          std::type_index(typeid(ShaderModule)), std::type_index(typeid(ShadowModule)),
          std::type_index(typeid(TextureModule)), std::type_index(typeid(ScreenModule)),
          std::type_index(typeid(PostProcessModule)), std::type_index(typeid(ZavSequencerModule)),
          std::type_index(typeid(ActionPhaseModule)), std::type_index(typeid(CameraSettings)),
          std::type_index(typeid(FlareModule))}) {
        // The true flag is the same for all twelve types; their order matches the module list in
        // MakeProfile.
        setup->fullModuleConfiguration.push_back({type, true});
    }
    return setup;
}

std::shared_ptr<ProfileModule> MakeAA(const Row& row)
{
    auto module = std::make_shared<AAModule>();
    module->antialiasingEnabled = row.antialiasing;
    module->aaFilter = row.aaFilter;
    return module;
}

std::shared_ptr<ProfileModule> MakeFog(const Row& row)
{
    auto module = std::make_shared<FogModule>();
    module->fogEnabled = true;
    module->fogMode = FogMode::Linear;
    // Low's fog runs from 250 * 0.5 = 125 to 250 metres, Ultra's from 450 to 900. Linear fog is
    // full at its end, which is also the far clip distance, so distant geometry fades out before
    // it is cut.
    module->fogStartDistance = row.farClip * kFogStartShare;
    module->fogEndDistance = row.farClip;
    return module;
}

std::shared_ptr<ProfileModule> MakeGeometry(const Row& row)
{
    auto module = std::make_shared<GeometryModule>();
    module->lodBias = row.lodBias;
    return module;
}

std::shared_ptr<ProfileModule> MakeShader(const Row& row)
{
    auto module = std::make_shared<ShaderModule>();
    module->shaderLOD = row.shaderLod;
    return module;
}

std::shared_ptr<ProfileModule> MakeShadow(const Row& row)
{
    auto module = std::make_shared<ShadowModule>();
    module->shadows = row.shadows;
    module->shadowmaskMode = ShadowmaskMode::DistanceShadowmask;
    module->shadowResolution = row.shadowResolution;
    module->shadowDistance = row.shadowDistance;
    return module;
}

std::shared_ptr<ProfileModule> MakeTexture(const Row& row)
{
    auto module = std::make_shared<TextureModule>();
    module->textureQuality = row.textures;
    module->anisotropicSetup = row.anisotropic;
    return module;
}

std::shared_ptr<ProfileModule> MakeScreen(const Row& row)
{
    auto module = std::make_shared<ScreenModule>();
    module->renderScale = row.renderScale;
    return module;
}

std::shared_ptr<ProfileModule> MakePostProcess(const Row& row)
{
    auto module = std::make_shared<PostProcessModule>();
    module->postProcessEnabled = row.postProcess;
    module->ZAV_LUT_Enabled = row.postProcess;
    module->ZAV_Vignette_Enabled = row.postProcess;
    return module;
}

std::shared_ptr<ProfileModule> MakeActionPhase(const Row& row)
{
    auto module = std::make_shared<ActionPhaseModule>();
    module->buildingDetailsEnabled = row.buildingDetails;
    module->propsLOD3Enabled = row.propsLod3;
    module->propsLODCrossFadeEnabled = row.propsCrossFade;
    // The blob shadow distance goes in under another name here and is separate from the
    // ShadowModule's shadowDistance: 2 against 40 metres in Low.
    module->shadowProjDistance = row.blobShadowDistance;
    module->propSphereSize = row.propSphere;
    module->trafficSqrDistance = row.trafficSqrDistance;
    return module;
}

std::shared_ptr<ProfileModule> MakeCamera(const Row& row)
{
    auto module = std::make_shared<CameraSettings>();
    module->FarClipDistance = row.farClip;
    module->allowMSAA = row.antialiasing;
    module->allowHDR = row.hdr;
    return module;
}

std::shared_ptr<ProfileModule> MakeFlare(const Row& row)
{
    auto module = std::make_shared<FlareModule>();
    module->sunFlareEnabled = row.sunFlare;
    module->lightsFlareEnabled = row.lightsFlare;
    return module;
}

std::shared_ptr<Profile> MakeProfile(const Row& row)
{
    auto profile = std::make_shared<Profile>();
    profile->nameId = row.name;
    // The sequencer module takes nothing from the row, so its defaults hold in all profiles, yet
    // each profile gets an instance of its own.
    profile->modules = {MakeAA(row),     MakeFog(row),         MakeGeometry(row),
                        MakeShader(row), MakeShadow(row),      MakeTexture(row),
                        MakeScreen(row), MakePostProcess(row), std::make_shared<ZavSequencerModule>(),
                        MakeActionPhase(row), MakeCamera(row), MakeFlare(row)};
    return profile;
}

}  // namespace

// Each call builds a new table with new modules, so changing one result leaves another untouched.
std::shared_ptr<PerformanceTable> MakePerformanceTable()
{
    auto table = std::make_shared<PerformanceTable>();
    table->moduleSetup = MakeModuleSetup();
    // Row order becomes profile order, so Low is at index 0 and Ultra at 3.
    for (const Row& row : kRows) table->profiles.push_back(MakeProfile(row));
    // One set of limits serves all four profiles: the band from 27 to 50 encloses the target of
    // 30.
    table->targetFPS = 30;
    table->minFPS = 27;
    table->maxFPS = 50;
    return table;
}

void AddPerformanceManager(GameObject& object)
{
    object.AddComponent<PerformanceManagerImpl>().performanceTable = MakePerformanceTable();
}
