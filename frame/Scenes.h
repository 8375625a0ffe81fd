// The game's scenes. A member's name is the engine scene's name; its value is the scene's build index.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/enum_names.h"

// Scenes are identified by number as well as by name, so a value must match the build list and a
// spelling the engine scene. A new scene needs a member here and a row in EnumNames below; the
// compiler does not check that the two agree.
enum class Scenes {
    LV_00Start = 0,
    LV_01Main_DEPRECATED = 1,
    LV_02Game = 2,
    LA_01_GarageMenu_01 = 3,
    LA_02_SceneCITY = 4,
    // Lies between LA_02_SceneCITY at 4 and LA_02_SceneAIRPORT at 6, so a range test from 4 to 7
    // would include it.
    LA_02_Persistent_DEPRECATED = 5,
    LA_02_SceneAIRPORT = 6,
    LA_02_SceneOFFROAD = 7,
    LV_000PreStart_DEPRECATED = 8,
    LA_03_GaragePaint_DEPRECATED = 9,
    // The challenge scenes run without a gap from 10 to 21 in groups of four: TRIAL from 10,
    // CRASHABLE from 14, RADAR from 18. LA_05_Challenge_RADAR_03 is thus 18 + 2 = 20.
    LA_05_Challenge_TRIAL_01 = 10,
    LA_05_Challenge_TRIAL_02 = 11,
    LA_05_Challenge_TRIAL_03 = 12,
    LA_05_Challenge_TRIAL_04 = 13,
    LA_05_Challenge_CRASHABLE_01 = 14,
    LA_05_Challenge_CRASHABLE_02 = 15,
    LA_05_Challenge_CRASHABLE_03 = 16,
    LA_05_Challenge_CRASHABLE_04 = 17,
    LA_05_Challenge_RADAR_01 = 18,
    LA_05_Challenge_RADAR_02 = 19,
    LA_05_Challenge_RADAR_03 = 20,
    LA_05_Challenge_RADAR_04 = 21,
    LA_005_Benchmark_DEPRECATED = 22,
    LV_Loading = 23,
    TestAds_DEPRECATED = 24,
    LA_TutorialCity = 25,
    LV_01Main_Tutorial_DEPRECATED = 26,
    client_multiplay = 27,
    // One past the last scene, so adding a scene at 28 means moving it. A zero-initialised Scenes
    // is LV_00Start, not None.
    None = 28,
};

// The texts are written by hand, so renaming a member means changing its string as well.
template <>
struct EnumNames<Scenes> {
    static constexpr std::pair<Scenes, std::string_view> kNames[] = {
        {Scenes::LV_00Start, "LV_00Start"},
        {Scenes::LV_01Main_DEPRECATED, "LV_01Main_DEPRECATED"},
        {Scenes::LV_02Game, "LV_02Game"},
        {Scenes::LA_01_GarageMenu_01, "LA_01_GarageMenu_01"},
        {Scenes::LA_02_SceneCITY, "LA_02_SceneCITY"},
        {Scenes::LA_02_Persistent_DEPRECATED, "LA_02_Persistent_DEPRECATED"},
        {Scenes::LA_02_SceneAIRPORT, "LA_02_SceneAIRPORT"},
        {Scenes::LA_02_SceneOFFROAD, "LA_02_SceneOFFROAD"},
        {Scenes::LV_000PreStart_DEPRECATED, "LV_000PreStart_DEPRECATED"},
        {Scenes::LA_03_GaragePaint_DEPRECATED, "LA_03_GaragePaint_DEPRECATED"},
        {Scenes::LA_05_Challenge_TRIAL_01, "LA_05_Challenge_TRIAL_01"},
        {Scenes::LA_05_Challenge_TRIAL_02, "LA_05_Challenge_TRIAL_02"},
        {Scenes::LA_05_Challenge_TRIAL_03, "LA_05_Challenge_TRIAL_03"},
        {Scenes::LA_05_Challenge_TRIAL_04, "LA_05_Challenge_TRIAL_04"},
        {Scenes::LA_05_Challenge_CRASHABLE_01, "LA_05_Challenge_CRASHABLE_01"},
        {Scenes::LA_05_Challenge_CRASHABLE_02, "LA_05_Challenge_CRASHABLE_02"},
        {Scenes::LA_05_Challenge_CRASHABLE_03, "LA_05_Challenge_CRASHABLE_03"},
        {Scenes::LA_05_Challenge_CRASHABLE_04, "LA_05_Challenge_CRASHABLE_04"},
        {Scenes::LA_05_Challenge_RADAR_01, "LA_05_Challenge_RADAR_01"},
        {Scenes::LA_05_Challenge_RADAR_02, "LA_05_Challenge_RADAR_02"},
        {Scenes::LA_05_Challenge_RADAR_03, "LA_05_Challenge_RADAR_03"},
        {Scenes::LA_05_Challenge_RADAR_04, "LA_05_Challenge_RADAR_04"},
        {Scenes::LA_005_Benchmark_DEPRECATED, "LA_005_Benchmark_DEPRECATED"},
        {Scenes::LV_Loading, "LV_Loading"},
        {Scenes::TestAds_DEPRECATED, "TestAds_DEPRECATED"},
        {Scenes::LA_TutorialCity, "LA_TutorialCity"},
        {Scenes::LV_01Main_Tutorial_DEPRECATED, "LV_01Main_Tutorial_DEPRECATED"},
        {Scenes::client_multiplay, "client_multiplay"},
        {Scenes::None, "None"},
    };
};

// The engine scene name of a member.
inline std::string SceneName(Scenes scene)
{
    // A value without a row, such as static_cast<Scenes>(40), also gives "None", so callers cannot
    // tell it from Scenes::None by the text.
    return std::string(EnumName(scene).value_or("None"));
}
