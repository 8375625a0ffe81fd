// The ways of playing the driving scene. No member has the value 4.
#pragma once

#include <string_view>
#include <utility>

#include "platform/enum_names.h"

// Fixes the number of each mode, with None below zero, and gives EnumNames the matching texts.
enum class GameMode : int {
    None = -1,
    Free = 0,
    Checkpoint = 1,
    Traffic = 2,
    Custom = 3,
    Multiplayer = 5,
    Menu = 6
};

template <>
struct EnumNames<GameMode> {
    // Each pair names its enumerator, so the order is free; a mode added to the enum needs a pair
    // here.
    static constexpr std::pair<GameMode, std::string_view> kNames[] = {
        {GameMode::None, "None"},
        {GameMode::Free, "Free"},
        {GameMode::Checkpoint, "Checkpoint"},
        {GameMode::Traffic, "Traffic"},
        {GameMode::Custom, "Custom"},
        {GameMode::Multiplayer, "Multiplayer"},
        {GameMode::Menu, "Menu"}
    };
};
