// Where the save manager's registry keeps a wrapper type: the three per-id lists and the six single fields.
// Each wrapper type names its slot as `static constexpr PersistentSlot kSlot`.
#pragma once

enum class PersistentSlot {
    CarInfo,
    ChallengeInfo,
    RewardDailyInfo,
    PlayerInfo,
    ApplicationData,
    RewardDistanceInfo,
    RewardTimeInfo,
    ItemCIG,
    FTUE,
};
