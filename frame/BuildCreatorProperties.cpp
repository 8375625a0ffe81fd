/*
 * Loads the list of active debug features from a JSON file. ReadBuildFeatures returns either the
 * features or an error text, and Read turns that error into one log entry and default properties.
 */
#include "frame/BuildCreatorProperties.h"

#include <algorithm>
#include <iterator>

#include "platform/files.h"
#include "platform/json.h"
#include "platform/log.h"

namespace {
// The features the file lists, or the reason it gives none.
struct BuildFeaturesRead {
    std::vector<DebugFeatures> features;
    // Empty means success. Otherwise it is the tail of a sentence that Read completes with the
    // path in front, so new messages should start with a verb.
    std::string error;
};

BuildFeaturesRead ReadBuildFeatures(const std::string& path)
{
    const TextRead text = Files::ReadAllText(path);
    if (!text.value) return {{}, "cannot be read (" + text.error + ")"};
    const JsonParse parsed = JsonValue::Parse(*text.value);
    if (!parsed.value) return {{}, "is not valid JSON (" + parsed.error + ")"};
    const JsonValue* list = parsed.value->Find("debugFeaturesActives");
    if (!list || list->type() != JsonValue::Type::Array) return {{}, "has no \"debugFeaturesActives\" list"};
    BuildFeaturesRead read;
    for (const JsonValue& item : list->AsArray()) {
        const std::string& name = item.AsString();
        const auto known = std::find_if(std::begin(EnumNames<DebugFeatures>::kNames), std::end(EnumNames<DebugFeatures>::kNames),
                                        [&name](const auto& entry) { return entry.second == name; });
        // One unknown name discards the features collected so far: a known name followed by an
        // unknown one gives no features, not one.
        if (known == std::end(EnumNames<DebugFeatures>::kNames)) return {{}, "names an unknown debug feature \"" + name + "\""};
        read.features.push_back(known->first);
    }
    return read;
}
}  // namespace

BuildCreatorProperties BuildCreatorProperties::Read(const std::string& path, Logger& log)
{
    BuildFeaturesRead read = ReadBuildFeatures(path);
    BuildCreatorProperties properties;
    // Tests the error and not the list, because an empty list in the file is valid and logs
    // nothing.
    if (!read.error.empty()) {
        log.Error("Build data " + path + " " + read.error + ": no debug feature is switched on from it");
        return properties;
    }
    properties.debugFeaturesActives = std::move(read.features);
    return properties;
}
