// The game's profile table: four profiles, every quality module in each, detail rising from one to the next.
#include <typeindex>

#include "../world/QualityRig.h"
#include "content/PerformanceProfiles.h"
#include "world/quality/AAModule.h"
#include "world/quality/CameraSettings.h"
#include "world/quality/FlareModule.h"
#include "world/quality/FogModule.h"
#include "world/quality/GeometryModule.h"
#include "world/quality/PostProcessModule.h"
#include "world/quality/ScreenModule.h"
#include "world/quality/ShaderModule.h"
#include "world/quality/ShadowModule.h"
#include "world/quality/TextureModule.h"
#include "world/quality/ZavSequencerModule.h"

TEST(PerformanceProfiles, TheGameTableHoldsFourProfilesWithEveryModuleAndRisingDetail)
{
    QualityRig rig;
    const auto table = MakePerformanceTable();
    ASSERT_EQ(table->profiles.size(), 4u);
    const std::type_index kinds[] = {typeid(AAModule),          typeid(FogModule),         typeid(GeometryModule),
                                     typeid(ShaderModule),      typeid(ShadowModule),      typeid(TextureModule),
                                     typeid(ScreenModule),      typeid(PostProcessModule), typeid(ZavSequencerModule),
                                     typeid(ActionPhaseModule), typeid(CameraSettings),    typeid(FlareModule)};
    const char* names[] = {"Low", "Medium", "High", "Ultra"};
    float lastBias = 0.0f, lastFarClip = 0.0f, lastSphere = 0.0f, lastScale = 0.0f;
    int lastSamples = 0, lastTextureLimit = 99;
    for (std::size_t i = 0; i < 4; ++i) {
        const Profile& profile = *table->profiles[i];
        EXPECT_EQ(profile.nameId, names[i]);
        for (const std::type_index kind : kinds) {
            int found = 0;
            for (std::size_t m = 0; m < profile.modules.size(); ++m) {
                if (table->moduleSetup->fullModuleConfiguration[m].moduleType != kind) continue;
                ++found;
                EXPECT_TRUE(table->moduleSetup->fullModuleConfiguration[m].selected);
                EXPECT_EQ(std::type_index(typeid(*profile.modules[m])), kind);
            }
            EXPECT_EQ(found, 1) << profile.nameId << " " << kind.name();
        }
        table->ApplyProfile(&profile);
        const QualitySettings& quality = rig.world->quality();
        const auto* camera = table->GetProfileModule<CameraSettings>(&profile);
        const auto* driving = table->GetProfileModule<ActionPhaseModule>(&profile);
        const auto* screen = table->GetProfileModule<ScreenModule>(&profile);
        ASSERT_TRUE(camera && driving && screen);
        EXPECT_GT(quality.lodBias, lastBias);
        EXPECT_GT(camera->FarClipDistance, lastFarClip);
        EXPECT_GT(driving->propSphereSize, lastSphere);
        EXPECT_GE(quality.antiAliasing, lastSamples);
        EXPECT_LE(quality.masterTextureLimit, lastTextureLimit);
        EXPECT_GE(screen->renderScale, lastScale);
        EXPECT_LE(screen->renderScale, 1.0f);
        lastBias = quality.lodBias;
        lastFarClip = camera->FarClipDistance;
        lastSphere = driving->propSphereSize;
        lastSamples = quality.antiAliasing;
        lastTextureLimit = quality.masterTextureLimit;
        lastScale = screen->renderScale;
    }
    EXPECT_EQ(lastSamples, 8);
}
