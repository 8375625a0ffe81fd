#include "frame/remote_config/LocalDefaultTexts.h"

#include "frame/remote_config/LocalDefaultsReader.h"
#include "platform/files.h"

LocalDefaultTextsLoad LoadLocalDefaultTexts(const std::string& assetsFolder)
{
    LocalDefaultTextsLoad load;
    const std::string folder = Files::Combine(assetsFolder, kLocalDefaultTextsFolder);
    for (std::string_view name : kLocalDefaultTextNames) {
        const std::string path = Files::Combine(folder, std::string(name) + ".json");
        TextRead text = Files::ReadAllText(path);
        if (!text.value) {
            load.errors.push_back(text.error);
            continue;
        }
        load.jsons.emplace(std::string(name), std::move(*text.value));
    }
    return load;
}
