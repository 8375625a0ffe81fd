// The city's building details as the city scene places them: masts on the tallest roofs and rooftop signs from
// the high-detail pack, both shown only while the driving scene's driver wants details; the sign's hum plays
// through the game's own ambience group, not the pack's.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GameHarness.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "content/city/BuildingDetails.h"
#include "content/sectors/CitySector.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/templates/DetailsManager.h"
#include "frame/assetpacks/AssetBundle.h"
#include "frame/audio/ManagerAudio.h"
#include "frame/audio/ZAVAudioProxy.h"
#include "platform/asset_packs.h"
#include "platform/audio.h"
#include "platform/audio_mixer.h"
#include "platform/game_object.h"
#include "platform/lod.h"
#include "platform/physics.h"
#include "platform/scene_manager.h"
#include "world/props/DLS_DetailsObject.h"
#include "world/props/DetailsEnabler.h"

namespace {
// Sets up the city with a details pack already loaded and an audio manager that has its own mixer.
// No driver exists yet, so each test decides when details are wanted by creating one.
struct CityWithDetails : testing::Test {
    void SetUp() override
    {
        AddPhysics(game.engine());
        auto pack = std::make_shared<AssetBundle>(DetailsManager::kDetailsBundle);
        BuildingDetails::BuildPack(*pack, {DetailsManager::kDetailsBundle, {}});
        // Registered as loaded before the city scene is built, so the pack is already there when
        // the scene and the DetailsManager come to look for it.
        DeliveryLoader::loadedBundles[DetailsManager::kDetailsBundle] = pack;
        game.engine().scenes().RegisterScene("City", 4, CitySector::BuildCity);
        game.engine().scenes().LoadScene("City");
        game->CreateGameObject("DetailsManager").AddComponent<DetailsManager>();   // the driving scene's
        mixer = AddAudio(game.engine(), MakeNullAudioBackend()).CreateMixer("MasterMixer");
        mixer->AddGroup("FX_AMBIENT", *mixer->masterGroup());
        GameObject& audio = game->CreateGameObject("ManagerAudio");
        // The object stays inactive until its mixer is assigned, so the manager already has the
        // mixer when it becomes active.
        audio.SetActive(false);
        auto& manager = audio.AddComponent<ManagerAudio>();
        manager.masterAudioMixer = mixer;
        audio.SetActive(true);
        game->CreateGameObject("ZAVAudioProxy").AddComponent<ZAVAudioProxy>().managerAudioInstance = manager;
        game.frames(1);
    }
    GameHarness game;
    std::shared_ptr<AudioMixer> mixer;
};
}  // namespace

TEST_F(CityWithDetails, MastsAndPackSignsShowOnlyWhileTheDriverWantsDetails)
{
    const auto masts = game->FindObjectsOfType<DetailsEnabler>();
    const auto signs = game->FindObjectsOfType<DLS_DetailsObject>();
    ASSERT_EQ(masts.size(), static_cast<std::size_t>(BuildingDetails::kMastBuildings));
    ASSERT_EQ(signs.size(), static_cast<std::size_t>(BuildingDetails::kSignBuildings));
    // Counts masts and signs that are switched on. A sign counts as hidden both when its pack
    // object has not been created and when that object exists but is inactive; a mast's details
    // object must exist, since it is used without a check.
    const auto shown = [&] {
        int masts_ = 0;
        int signs_ = 0;
        for (const DetailsEnabler* mast : masts) masts_ += mast->details->activeSelf() ? 1 : 0;
        for (const DLS_DetailsObject* sign : signs) signs_ += sign->instancedGameObject && sign->instancedGameObject->activeSelf() ? 1 : 0;
        return std::pair{masts_, signs_};
    };
    EXPECT_EQ(shown(), std::pair(0, 0)) << "no driver, no details";

    auto& driver = game->CreateGameObject("ActionPhaseLogic").AddComponent<ActionPhaseLogic>();
    driver.SetShouldLoadDetails(true);
    // No frame runs between the switch and this check, so the details have to follow within the
    // SetShouldLoadDetails call itself.
    EXPECT_EQ(shown(), std::pair(BuildingDetails::kMastBuildings, BuildingDetails::kSignBuildings));
    // The same lists are counted again, so hiding must leave the mast and sign components alive
    // and only switch their objects off.
    driver.SetShouldLoadDetails(false);
    EXPECT_EQ(shown(), std::pair(0, 0));
}

TEST_F(CityWithDetails, ASignsHumPlaysThroughTheGamesAmbienceGroup)
{
    auto& driver = game->CreateGameObject("ActionPhaseLogic").AddComponent<ActionPhaseLogic>();
    driver.SetShouldLoadDetails(true);
    const DLS_DetailsObject& sign = *game->FindObjectsOfType<DLS_DetailsObject>().front();
    ASSERT_TRUE(sign.instancedGameObject);
    const AudioSource* hum = sign.instancedGameObject->GetComponentInChildren<AudioSource>();
    ASSERT_NE(hum, nullptr);
    ASSERT_TRUE(hum->outputAudioMixerGroup());
    // Right after the sign appears its sound still points to a mixer other than the game's. The
    // frame below is what gives the game time to move it, so checking for the game's group before
    // that frame would fail.
    EXPECT_NE(&hum->outputAudioMixerGroup()->audioMixer(), mixer.get()) << "as the pack brings it";
    game.frames(1);
    ASSERT_TRUE(hum->outputAudioMixerGroup());
    // Compares the group object itself, not its name, as a group in the pack's mixer could carry
    // the same name.
    EXPECT_EQ(hum->outputAudioMixerGroup(), mixer->FindGroup(BuildingDetails::kSignMixerGroup));
}

// Each mast's group is built as a tall building's: the dishes until half the screen's height, an empty step,
// the bare pole down to a quarter, then the stub to the end.
TEST_F(CityWithDetails, EachMastsLevelsStepFromItsDishesToAStub)
{
    for (const DetailsEnabler* mast : game->FindObjectsOfType<DetailsEnabler>()) {
        const LODGroup* group = mast->details->GetComponent<LODGroup>();
        ASSERT_NE(group, nullptr);
        const std::vector<LOD>& levels = group->GetLODs();
        // Has to stop the test on a mismatch, because the loop below uses each level's index on
        // arrays of four entries.
        ASSERT_EQ(levels.size(), 4u);
        // A level shows while the object fills at least this share of the screen's height, and the
        // first that fits wins. At 0.6 that is level 0, at 0.3 level 2 and at 0.1 level 3; the
        // empty level 1 covers only the sliver from 0.5 down to 0.49999. EXPECT_FLOAT_EQ allows a
        // few rounding steps, far less than the 0.00001 between those two, so it still tells them
        // apart.
        const float heights[] = {0.5f, 0.49999f, 0.25f, 0.0f};
        const std::size_t renderers[] = {1, 0, 1, 1};
        for (std::size_t k = 0; k < levels.size(); ++k) {
            EXPECT_FLOAT_EQ(levels[k].screenRelativeTransitionHeight, heights[k]) << k;
            EXPECT_EQ(levels[k].renderers.size(), renderers[k]) << k;
        }
        // The dishes and the stub must be separate renderers, not one reused at both ends.
        EXPECT_NE(levels[0].renderers[0].get(), levels[3].renderers[0].get());
    }
}
