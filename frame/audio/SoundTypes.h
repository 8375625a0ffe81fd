// The sound ids of the channel controllers, stored in their clip tables as numbers. The interface and gameplay
// member names are also the names of their clips in the clip set ("SFX_Accept", "GameplayFX_Wood_1").
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/enum_names.h"

// Defines the sound ids of the music, ambience, gameplay, player car and interface channels, each
// enum with a 32-bit base and a zero member for no sound. Clip tables store the numbers, so a
// number must keep its meaning: renumbering a member makes stored entries select a different
// sound. The gameplay and interface ids also have EnumNames tables that pair each member with its
// spelling, and these must grow together with their enums.
enum class MUSIC_ZONE : std::int32_t { none = 0, Menu = 1, Gameplay = 2 };

// Values 0 to 2 match those of MUSIC_ZONE, but Example1 exists only here. Scoped enums do not
// convert into one another, so music and ambience zones have to be chosen separately.
enum class AMBIENT_ZONE : std::int32_t { none = 0, Menu = 1, Gameplay = 2, Example1 = 3 };

// Each value is written out, so lines may be reordered without touching stored numbers. A new
// member needs an unused number, the next being 12, and a pair in the EnumNames table below.
enum class GAMEPLAY_FX_SOUND_TYPE : std::int32_t {
    None = 0,
    GameplayFX_Flash = 1,
    GameplayFX_Blueprint_obtain = 2,
    GameplayFX_Sound_Workshop_Door = 3,
    GameplayFX_Challenge_checkpoint = 4,
    GameplayFX_Vegetation = 5,
    GameplayFX_Wood = 6,
    GameplayFX_Glass_window = 7,
    // The spelling, without the first e, is the same in the kNames entry; change neither alone,
    // since member names also serve as clip names.
    GamplayFX_Rocks_crashing = 8,
    GameplayFX_CIG_collected = 9,
    GameplayFX_CIG_spawn = 10,
    GameplayFX_TLE_crash = 11,
};

// The fixed base type lets the enum hold numbers that no member names. PlayPlayerSoundEffect
// compares values only, so a table entry stored as 5 matches a component whose field holds 5.
enum class PLAYER_SOUND_TYPE : std::int32_t { none = 0 };

// Only none has a written value and the others count up from it: SFX_Accept is 1, SFX_Cancel_2 is
// 11, SFX_Lose is 30. Add new ids at the end, because a member inserted after SFX_Tab would raise
// all later values by one and make stored numbers pick the wrong sounds.
enum class UI_SOUND_TYPE : std::int32_t {
    none = 0,
    SFX_Accept,
    SFX_Cancel,
    SFX_Tab,
    SFX_PurchaseReward,
    SFX_Custom_Paint,
    SFX_Custom_Tire,
    SFX_Camera_Movement,
    SFX_Bonification_Popup,
    SFX_Bonification_Collect,
    SFX_Garage_CarPreview,
    SFX_Cancel_2,
    SFX_Notification_Progress_IN,
    SFX_Notification_Progress_Roll,
    SFX_Notification_Progress_IN_EXTENDED,
    SFX_BulletTime_In,
    SFX_BulletTime_Out,
    SFX_Beacon_In,
    SFX_Initial_Reward,
    SFX_Tipbox_In,
    SFX_Currency_Low,
    SFX_Currency_Medium,
    SFX_Currency_High,
    SFX_Win,
    SFX_Mission_intro,
    SFX_MissionBoard_Expand,
    SFX_MissionBoard_Collapse,
    SFX_MissionBoard_progress,
    SFX_Mission_outro,
    SFX_Mission_bonification,
    SFX_Lose,
    // From here the suffix falls while the value rises: SFX_Mission_02_3 is 31 and
    // SFX_Mission_02_1 is 33, so no value can be computed from the suffix.
    SFX_Mission_02_3,
    SFX_Mission_02_2,
    SFX_Mission_02_1,
    SFX_Mission_02_GO,
    SFX_ToastX2_CIG_1,
    SFX_ToastX2_CIG_2,
    SFX_ToastX2_CIG_3,
    SFX_ToastX2_CIG_Hide,
    SFX_CIG_ShowScreen,
    SFX_CIG_TikTak,
    SFX_CIG_Collect,
    SFX_TLE_EndTime,
    SFX_TLE_ScoreBoard,
    SFX_TLE_currency,
    SFX_TLE_lastMinute,
    SFX_TLE_Conffeti,
    SFX_TLE_EndIntro,
    SFX_TLE_ScoreBoard_2,
    // Value 49, the highest in use; the next id belongs after it as 50.
    SFX_TLE_EndIntro_2,
};

// C++ keeps no enumerator names at run time, so these pairs supply the text; a member left out
// still compiles but has no name here.
template <>
struct EnumNames<GAMEPLAY_FX_SOUND_TYPE> {
    using S = GAMEPLAY_FX_SOUND_TYPE;
    // The views refer to string literals, which live as long as the program, so a name taken from
    // the table may be kept.
    static constexpr std::pair<S, std::string_view> kNames[] = {
        {S::None, "None"},
        {S::GameplayFX_Flash, "GameplayFX_Flash"},
        {S::GameplayFX_Blueprint_obtain, "GameplayFX_Blueprint_obtain"},
        {S::GameplayFX_Sound_Workshop_Door, "GameplayFX_Sound_Workshop_Door"},
        {S::GameplayFX_Challenge_checkpoint, "GameplayFX_Challenge_checkpoint"},
        {S::GameplayFX_Vegetation, "GameplayFX_Vegetation"},
        {S::GameplayFX_Wood, "GameplayFX_Wood"},
        {S::GameplayFX_Glass_window, "GameplayFX_Glass_window"},
        {S::GamplayFX_Rocks_crashing, "GamplayFX_Rocks_crashing"},
        {S::GameplayFX_CIG_collected, "GameplayFX_CIG_collected"},
        {S::GameplayFX_CIG_spawn, "GameplayFX_CIG_spawn"},
        {S::GameplayFX_TLE_crash, "GameplayFX_TLE_crash"},
    };
};

// Covers the whole of UI_SOUND_TYPE, none included. The text must equal the member's spelling,
// because it is also the clip's name; a typing slip inside the quotes is not caught by the
// compiler.
template <>
struct EnumNames<UI_SOUND_TYPE> {
    using S = UI_SOUND_TYPE;
    // A static constexpr member is implicitly inline, so several source files can include this
    // header without duplicate definitions.
    static constexpr std::pair<S, std::string_view> kNames[] = {
        {S::none, "none"},
        {S::SFX_Accept, "SFX_Accept"},
        {S::SFX_Cancel, "SFX_Cancel"},
        {S::SFX_Tab, "SFX_Tab"},
        {S::SFX_PurchaseReward, "SFX_PurchaseReward"},
        {S::SFX_Custom_Paint, "SFX_Custom_Paint"},
        {S::SFX_Custom_Tire, "SFX_Custom_Tire"},
        {S::SFX_Camera_Movement, "SFX_Camera_Movement"},
        {S::SFX_Bonification_Popup, "SFX_Bonification_Popup"},
        {S::SFX_Bonification_Collect, "SFX_Bonification_Collect"},
        {S::SFX_Garage_CarPreview, "SFX_Garage_CarPreview"},
        {S::SFX_Cancel_2, "SFX_Cancel_2"},
        {S::SFX_Notification_Progress_IN, "SFX_Notification_Progress_IN"},
        {S::SFX_Notification_Progress_Roll, "SFX_Notification_Progress_Roll"},
        {S::SFX_Notification_Progress_IN_EXTENDED, "SFX_Notification_Progress_IN_EXTENDED"},
        {S::SFX_BulletTime_In, "SFX_BulletTime_In"},
        {S::SFX_BulletTime_Out, "SFX_BulletTime_Out"},
        {S::SFX_Beacon_In, "SFX_Beacon_In"},
        {S::SFX_Initial_Reward, "SFX_Initial_Reward"},
        {S::SFX_Tipbox_In, "SFX_Tipbox_In"},
        {S::SFX_Currency_Low, "SFX_Currency_Low"},
        {S::SFX_Currency_Medium, "SFX_Currency_Medium"},
        {S::SFX_Currency_High, "SFX_Currency_High"},
        {S::SFX_Win, "SFX_Win"},
        {S::SFX_Mission_intro, "SFX_Mission_intro"},
        {S::SFX_MissionBoard_Expand, "SFX_MissionBoard_Expand"},
        {S::SFX_MissionBoard_Collapse, "SFX_MissionBoard_Collapse"},
        {S::SFX_MissionBoard_progress, "SFX_MissionBoard_progress"},
        {S::SFX_Mission_outro, "SFX_Mission_outro"},
        {S::SFX_Mission_bonification, "SFX_Mission_bonification"},
        {S::SFX_Lose, "SFX_Lose"},
        {S::SFX_Mission_02_3, "SFX_Mission_02_3"},
        {S::SFX_Mission_02_2, "SFX_Mission_02_2"},
        {S::SFX_Mission_02_1, "SFX_Mission_02_1"},
        {S::SFX_Mission_02_GO, "SFX_Mission_02_GO"},
        {S::SFX_ToastX2_CIG_1, "SFX_ToastX2_CIG_1"},
        {S::SFX_ToastX2_CIG_2, "SFX_ToastX2_CIG_2"},
        {S::SFX_ToastX2_CIG_3, "SFX_ToastX2_CIG_3"},
        {S::SFX_ToastX2_CIG_Hide, "SFX_ToastX2_CIG_Hide"},
        {S::SFX_CIG_ShowScreen, "SFX_CIG_ShowScreen"},
        {S::SFX_CIG_TikTak, "SFX_CIG_TikTak"},
        {S::SFX_CIG_Collect, "SFX_CIG_Collect"},
        {S::SFX_TLE_EndTime, "SFX_TLE_EndTime"},
        {S::SFX_TLE_ScoreBoard, "SFX_TLE_ScoreBoard"},
        {S::SFX_TLE_currency, "SFX_TLE_currency"},
        {S::SFX_TLE_lastMinute, "SFX_TLE_lastMinute"},
        {S::SFX_TLE_Conffeti, "SFX_TLE_Conffeti"},
        {S::SFX_TLE_EndIntro, "SFX_TLE_EndIntro"},
        {S::SFX_TLE_ScoreBoard_2, "SFX_TLE_ScoreBoard_2"},
        {S::SFX_TLE_EndIntro_2, "SFX_TLE_EndIntro_2"},
    };
};
