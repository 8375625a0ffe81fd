// The command line of the online-services app.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct ServicesOptions {
    int port = 8787;             // 0 takes any free port
    std::string configFile;      // the remote-configuration template; the default one when empty
    std::string dataDir;         // the app's own files; none when empty
    std::string settingsFile;    // the test settings, a section per service; none when empty
    std::string packsDir;        // the built packs (<name>.pack) served at /packs/; the build's when empty
    std::string serverBinary;    // the dedicated server started for matches; the build's when empty
    bool showHelp = false;
    bool hashPassword = false;   // read a password from stdin, print its stored form, exit
};

struct ServicesOptionsResult {
    std::optional<ServicesOptions> options;
    std::string error;
};

ServicesOptionsResult ParseServicesOptions(const std::vector<std::string>& arguments);
std::string ServicesUsageText();
