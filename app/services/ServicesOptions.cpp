/*
 * Turns the command line into options in one pass from left to right. The first bad argument ends
 * the pass with an error and no options, so a caller gets either a complete set or a message.
 * Files and folders are only stored here, not looked at, and an option given twice keeps its last
 * value.
 */
#include "ServicesOptions.h"

#include <charconv>

ServicesOptionsResult ParseServicesOptions(const std::vector<std::string>& arguments)
{
    ServicesOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--help" || argument == "-h") {
            // Parsing goes on after this, so a bad argument behind "--help" still gives an error.
            options.showHelp = true;
        } else if (argument == "--hash-password") {
            options.hashPassword = true;
        } else if (argument == "--port") {
            if (!hasValue) return {std::nullopt, "--port needs a number"};
            // Stepping the index consumes the value, so the loop does not read it as an argument
            // of its own. It is taken as it stands: "--config --help" names a file called
            // "--help".
            const std::string& text = arguments[++i];
            int port = -1;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
            // The number must use up the whole text: "80x" stops at the x and is refused, as are
            // an empty text, "-1" and "65536". A number too big for an int comes back as an error
            // and not as a wrapped value.
            if (error != std::errc{} || end != text.data() + text.size() || port < 0 || port > 65535)
                return {std::nullopt, "--port takes a number from 0 to 65535, not '" + text + "'"};
            options.port = port;
        } else if (argument == "--config") {
            if (!hasValue) return {std::nullopt, "--config needs a file"};
            options.configFile = arguments[++i];
        } else if (argument == "--data-dir") {
            if (!hasValue) return {std::nullopt, "--data-dir needs a folder"};
            options.dataDir = arguments[++i];
        } else if (argument == "--packs-dir") {
            if (!hasValue) return {std::nullopt, "--packs-dir needs a folder"};
            options.packsDir = arguments[++i];
        } else if (argument == "--server-binary") {
            if (!hasValue) return {std::nullopt, "--server-binary needs a file"};
            options.serverBinary = arguments[++i];
        } else if (argument == "--settings") {
            if (!hasValue) return {std::nullopt, "--settings needs a file"};
            options.settingsFile = arguments[++i];
        } else {
            return {std::nullopt, "unknown argument '" + argument + "'"};
        }
    }
    // Options that were not named keep the defaults of ServicesOptions; an empty path there means
    // none or the built-in one.
    return {options, {}};
}

std::string ServicesUsageText()
{
    // The port 8787 repeats the default in ServicesOptions, so the two must change together.
    return "usage: torvane_services [--port N] [--config FILE] [--data-dir DIR] [--settings FILE]\n"
           "                        [--packs-dir DIR] [--server-binary FILE]\n"
           "       torvane_services --hash-password\n"
           "  --port N       listen on 127.0.0.1:N (default 8787; 0 takes any free port)\n"
           "  --config FILE  the remote-configuration template: {\"version\": N, \"parameters\": {key: value}};\n"
           "                 edits are served at once (default: the template shipped with the game)\n"
           "  --data-dir DIR the folder for the app's own files (created when missing)\n"
           "  --settings FILE  test settings, one JSON object with a section per service (\"packs\", ...);\n"
           "                 read again whenever the file changes\n"
           "  --packs-dir DIR  the built asset packs served at /packs/<name>.pack (default: the build's packs)\n"
           "  --server-binary FILE  the dedicated server started for online matches (default: the build's)\n"
           "  --hash-password  read a password from stdin and print the salted hash that goes in the template\n"
           "                 (\"password_escarabajo\"); the password itself never goes in a file\n";
}
