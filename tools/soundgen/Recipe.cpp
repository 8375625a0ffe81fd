/*
 * Turns the JSON recipe text into a flat list of clips ready for synthesis. ReadRecipes expands
 * each entry into its names, builds one shared base from the entry and the defaults, and copies
 * that base per name with its own index and seed. The parameters stay as JSON in each clip; the
 * getters look them up later, and Number uses the clip's index to pick from an array. The first
 * error ends the reading and returns no clips at all.
 */
#include "Recipe.h"

#include <algorithm>

namespace {
std::uint64_t NameSeed(std::string_view name)
{
    std::uint64_t hash = 1469598103934665603ull;   // FNV-1a
    // The cast to an unsigned byte keeps the hash the same whether char is signed or not. Because
    // the seed comes from the name, renaming a clip changes its random numbers.
    for (const char c : name) hash = (hash ^ static_cast<std::uint8_t>(c)) * 1099511628211ull;
    return hash;
}

double NumberOr(const JsonValue* value, double fallback)
{
    return value && value->IsNumber() ? value->AsDouble() : fallback;
}

std::vector<std::string> FamilyNames(const JsonValue& entry)
{
    std::vector<std::string> names;
    // "names" wins over "name" and "count". A count of 3 on "hit" gives hit_1, hit_2 and hit_3; a
    // count of 0 gives an empty list, which ReadRecipes reports as a missing name.
    if (const JsonValue* list = entry.Find("names")) {
        for (const JsonValue& name : list->AsArray()) names.push_back(name.AsString());
        return names;
    }
    const JsonValue* name = entry.Find("name");
    if (!name) return names;
    const JsonValue* count = entry.Find("count");
    if (!count) return {name->AsString()};
    for (std::int64_t i = 1; i <= count->AsInt(); ++i) names.push_back(name->AsString() + "_" + std::to_string(i));
    return names;
}

ClipRecipe Base(const JsonValue& defaults, const JsonValue& entry)
{
    ClipRecipe clip;
    // The entry's own value goes before the default. "params" does not pass through here: it is
    // taken whole from the entry, so parameters under "defaults" have no effect.
    const auto pick = [&](const char* key) { return entry.Find(key) ? entry.Find(key) : defaults.Find(key); };
    clip.kind = pick("kind") ? pick("kind")->AsString() : "";
    clip.folder = pick("folder") ? pick("folder")->AsString() : "";
    clip.rate = static_cast<int>(NumberOr(pick("rate"), clip.rate));
    clip.channels = static_cast<int>(NumberOr(pick("channels"), clip.channels));
    clip.loop = pick("loop") && pick("loop")->AsBool();
    clip.seconds = NumberOr(pick("seconds"), clip.seconds);
    clip.peakDecibels = NumberOr(pick("peakDb"), clip.peakDecibels);
    if (const JsonValue* params = entry.Find("params")) clip.params = *params;
    return clip;
}
}  // namespace

double ClipRecipe::Number(std::string_view key, double fallback) const
{
    const JsonValue* value = params.Find(key);
    if (!value) return fallback;
    if (value->IsNumber()) return value->AsDouble();
    const JsonValue::Array& items = value->AsArray();
    if (items.empty()) return fallback;
    // With [1, 2, 3], index 1 reads 2 and index 5 reads 3. An element that is not a number gives
    // the fallback.
    return NumberOr(&items[std::min<std::size_t>(static_cast<std::size_t>(index), items.size() - 1)], fallback);
}

std::vector<double> ClipRecipe::Numbers(std::string_view key) const
{
    std::vector<double> numbers;
    if (const JsonValue* value = params.Find(key)) {
        // A non-number becomes 0 instead of being skipped, so later elements keep their positions.
        for (const JsonValue& item : value->AsArray()) numbers.push_back(NumberOr(&item, 0.0));
    }
    return numbers;
}

std::string ClipRecipe::Text(std::string_view key, std::string fallback) const
{
    const JsonValue* value = params.Find(key);
    return value && value->type() == JsonValue::Type::String ? value->AsString() : fallback;
}

std::vector<std::vector<double>> ClipRecipe::Rows(std::string_view key) const
{
    std::vector<std::vector<double>> rows;
    if (const JsonValue* value = params.Find(key)) {
        for (const JsonValue& row : value->AsArray()) {
            std::vector<double>& numbers = rows.emplace_back();
            for (const JsonValue& item : row.AsArray()) numbers.push_back(NumberOr(&item, 0.0));
        }
    }
    return rows;
}

RecipeRead ReadRecipes(std::string_view jsonText)
{
    JsonParse parsed = JsonValue::Parse(jsonText);
    if (!parsed.value) return {{}, "the recipe file is not JSON: " + parsed.error};
    const JsonValue& root = *parsed.value;
    // A named object, because defaults is a reference and must outlive the loop below.
    const JsonValue empty = JsonValue::MakeObject();
    const JsonValue& defaults = root.Find("defaults") ? *root.Find("defaults") : empty;
    const JsonValue* entries = root.Find("clips");
    if (!entries) return {{}, "the recipe file has no \"clips\" list"};
    RecipeRead read;
    for (const JsonValue& entry : entries->AsArray()) {
        const std::vector<std::string> names = FamilyNames(entry);
        if (names.empty()) return {{}, "an entry has no name: " + entry.Dump()};
        const ClipRecipe base = Base(defaults, entry);
        for (std::size_t i = 0; i < names.size(); ++i) {
            ClipRecipe& clip = read.clips.emplace_back(base);
            clip.name = names[i];
            clip.index = static_cast<int>(i);
            const JsonValue* seed = entry.Find("seed");
            // Adding i keeps family members apart under one given seed: 7 with three names gives
            // 7, 8 and 9.
            clip.seed = seed ? static_cast<std::uint64_t>(seed->AsInt()) + i : NameSeed(clip.name);
        }
    }
    return read;
}
