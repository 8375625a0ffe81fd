// The local default texts of the remote configuration as files: "<assets>/remote_config/<text name>.json".
// The assets folder is a setting the app passes in, never a path fixed at build time.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

inline constexpr const char* kLocalDefaultTextsFolder = "remote_config";

struct LocalDefaultTextsLoad {
    std::map<std::string, std::string, std::less<>> jsons;   // text name → text
    std::vector<std::string> errors;                         // one per text that could not be read
};

// Reads the 26 texts named in kRemoteDataKeys.
LocalDefaultTextsLoad LoadLocalDefaultTexts(const std::string& assetsFolder);
