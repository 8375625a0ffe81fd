/*
 * Loads one JSON file per table row into a map keyed by text name, collecting an error for each
 * file that cannot be read.
 */
#include "frame/remote_config/LocalDefaultTexts.h"

#include "frame/remote_config/RemoteDataKeys.h"
#include "platform/files.h"

LocalDefaultTextsLoad LoadLocalDefaultTexts(const std::string& assetsFolder)
{
    LocalDefaultTextsLoad load;
    const std::string folder = Files::Combine(assetsFolder, kLocalDefaultTextsFolder);
    for (const RemoteDataKey& key : kRemoteDataKeys) {
        const std::string_view name = key.localText;
        const std::string path = Files::Combine(folder, std::string(name) + ".json");
        TextRead text = Files::ReadAllText(path);
        if (!text.value) {
            load.errors.push_back(text.error);
            // The failed name gets no map entry, so ReadLocalDefaults, given this map, lists it as
            // missing.
            continue;
        }
        load.jsons.emplace(std::string(name), std::move(*text.value));
    }
    return load;
}
