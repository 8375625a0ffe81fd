// The command line of the online-services app.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct ServicesOptions {
    int port = 8787;             // 0 takes any free port
    std::string configFile;      // the remote-configuration template; the default one when empty
    bool showHelp = false;
};

struct ServicesOptionsResult {
    std::optional<ServicesOptions> options;
    std::string error;
};

ServicesOptionsResult ParseServicesOptions(const std::vector<std::string>& arguments);
std::string ServicesUsageText();
