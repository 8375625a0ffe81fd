// The recipe file of the clip set: which clips there are and how each is made. One entry makes one clip, or a
// family: "count" N makes name_1 .. name_N, "names" lists the names. A number in "params" may be an array, of
// which a family's clip i takes element i (the last one past the end), so one entry can make the weakest to
// the strongest impact.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json.h"

struct ClipRecipe {
    std::string name;
    std::string kind;        // tone, burst, loop, music
    std::string folder;      // below the output folder; empty for the clips themselves
    int rate = 48000;
    int channels = 1;
    bool loop = false;
    double seconds = 1.0;
    double peakDecibels = -3.0;
    std::uint64_t seed = 0;  // from the name unless given
    int index = 0;           // within its family
    JsonValue params;

    double Number(std::string_view key, double fallback) const;
    std::vector<double> Numbers(std::string_view key) const;
    std::string Text(std::string_view key, std::string fallback) const;
    // "chords": arrays of semitone offsets.
    std::vector<std::vector<double>> Rows(std::string_view key) const;
};

struct RecipeRead {
    std::vector<ClipRecipe> clips;
    std::string error;
};

RecipeRead ReadRecipes(std::string_view jsonText);
