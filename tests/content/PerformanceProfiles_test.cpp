// The game's profile table: four profiles, every quality module in each, detail rising from one to the next.
#include <typeindex>

#include "../world/QualityRig.h"
#include "content/setup/PerformanceProfiles.h"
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

// Profiles are compared through the last* values, which each pass leaves for the next, so the
// order of the table is itself under test: Medium is held against Low, High against Medium, Ultra
// against High.
TEST(PerformanceProfiles, TheGameTableHoldsFourProfilesWithEveryModuleAndRisingDetail)
{
    QualityRig rig;
    const auto table = MakePerformanceTable();
    // The loop below indexes profiles 0 to 3 directly, so any other count has to stop the test
    // here.
    ASSERT_EQ(table->profiles.size(), 4u);
    const std::type_index kinds[] = {typeid(AAModule),          typeid(FogModule),         typeid(GeometryModule),
                                     typeid(ShaderModule),      typeid(ShadowModule),      typeid(TextureModule),
                                     typeid(ScreenModule),      typeid(PostProcessModule), typeid(ZavSequencerModule),
                                     typeid(ActionPhaseModule), typeid(CameraSettings),    typeid(FlareModule)};
    const char* names[] = {"Low", "Medium", "High", "Ultra"};
    // The zeros make the strict checks demand a positive bias, far clip and sphere size from Low
    // already; 99 lets Low pass with any texture limit up to that.
    float lastBias = 0.0f, lastFarClip = 0.0f, lastSphere = 0.0f, lastScale = 0.0f;
    int lastSamples = 0, lastTextureLimit = 99;
    for (std::size_t i = 0; i < 4; ++i) {
        const Profile& profile = *table->profiles[i];
        EXPECT_EQ(profile.nameId, names[i]);
        for (const std::type_index kind : kinds) {
            int found = 0;
            // Slot m of a profile is described by entry m of the table's shared configuration, so
            // both lists must keep the same order.
            for (std::size_t m = 0; m < profile.modules.size(); ++m) {
                if (table->moduleSetup->fullModuleConfiguration[m].moduleType != kind) continue;
                ++found;
                EXPECT_TRUE(table->moduleSetup->fullModuleConfiguration[m].selected);
                // Compares the type of the object itself with the declared one: a slot declared
                // FogModule but filled with another module fails here.
                EXPECT_EQ(std::type_index(typeid(*profile.modules[m])), kind);
            }
            // A count of 0 means the profile lacks the module, 2 that it has it twice.
            EXPECT_EQ(found, 1) << profile.nameId << " " << kind.name();
        }
        // Must precede the comparisons, because quality holds what the applied profile left in the
        // world; camera, driving and screen come from the profile itself.
        table->ApplyProfile(&profile);
        const QualitySettings& quality = rig.world->quality();
        const auto* camera = table->GetProfileModule<CameraSettings>(&profile);
        const auto* driving = table->GetProfileModule<ActionPhaseModule>(&profile);
        const auto* screen = table->GetProfileModule<ScreenModule>(&profile);
        ASSERT_TRUE(camera && driving && screen);
        EXPECT_GT(quality.lodBias, lastBias);
        EXPECT_GT(camera->FarClipDistance, lastFarClip);
        EXPECT_GT(driving->propSphereSize, lastSphere);
        // Neighbouring profiles may share a sample count, texture limit or render scale, so
        // equality passes. The texture limit counts dropped top mip levels, hence it falls as
        // detail rises.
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

// Two drives on an SD device as the driving scene calls the manager: the first measures and stores Medium as a
// measured result; the next run restores it without measuring.
TEST(PerformanceProfiles, AFirstDriveMeasuresAndTheNextRunRestoresTheResult)
{
    QualityRig rig;
    QualityRig::Device(1, false);
    const auto firstRun = [&rig] {
        auto& manager = rig.game->Spawn<PerformanceManager>();
        // Assigned before the event is raised, so that whatever answers the event finds a table to
        // pick a profile from.
        manager.performanceTable = MakePerformanceTable();
        DeliveryLoader::BundlesLoaded.Raise();
        return &manager;
    };
    rig.game->Spawn<FPSMeasurement>();
    PerformanceManager* manager = firstRun();
    EXPECT_EQ(rig.Breadcrumbs().back(), "State Set graphic profile\nProfile\tMedium\nMode\tBenchmark");
    // Medium is already in force, but only as the profile to measure with; nothing has been stored
    // yet.
    EXPECT_FALSE(SavePerfomanceProfiles::HasFinalProfile());
    manager->StartMeasurement();   // the first sector has loaded and nothing is stored
    // Simulated time: 13 s in steps of 1/60 s is about 780 frames at a steady 60 fps.
    rig.game->seconds(13.0, 1.0f / 60.0f);
    EXPECT_EQ(manager->state, QualityRig::Mode::Automatic_Final);
    // Medium is index 1 in the table. The default of -1 tells a key that was never written from a
    // stored 0, which matters for the state below.
    EXPECT_EQ(rig.prefs->GetInt(SavePerfomanceProfiles::kGraphicProfileKey, -1), 1);
    EXPECT_EQ(rig.prefs->GetInt(SavePerfomanceProfiles::kGraphicStateKey, -1), 0);

    rig.game->engine().Destroy(manager->gameObject());
    // The frame lets the destruction take effect before a second manager is spawned. The
    // preferences belong to the rig and outlive the manager.
    rig.game->frames(1);
    manager = firstRun();
    ASSERT_TRUE(SavePerfomanceProfiles::HasFinalProfile());
    SavePerfomanceProfiles::LoadFinalProfile();   // the next drive's sector: restore, do not measure
    // No frame has run since the restore and StartMeasurement was not called, so this state can
    // only come from the stored result.
    EXPECT_EQ(manager->state, QualityRig::Mode::Automatic_Final);
    EXPECT_EQ(manager->actualProfileIndex, 1);
    EXPECT_EQ(rig.Breadcrumbs().back(), "State Set graphic profile\nProfile\tMedium\nMode\tAutomatic_Final");
}
