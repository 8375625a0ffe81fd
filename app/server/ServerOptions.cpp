/*
 * Turns the command line into a ServerOptions, or into an error text and no options.
 * ParseServerOptions walks the arguments once from left to right: flags stand alone, the other
 * options take the argument after them, and the first fault ends the walk. A repeated option keeps
 * its last value.
 */
#include "ServerOptions.h"

#include <charconv>

namespace {
std::optional<int> ServerOptionsNumber(const std::string& text, int most)
{
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "80x" stops before the end and is refused, as are an
    // empty text, an overflow of int and "-1".
    if (error != std::errc{} || end != text.data() + text.size() || value < 0 || value > most) return std::nullopt;
    return value;
}
}  // namespace

ServerOptionsResult ParseServerOptions(const std::vector<std::string>& arguments)
{
    ServerOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--help" || argument == "-h") {
            options.showHelp = true;
            continue;
        }
        if (argument == "--open-join") {
            options.openJoin = true;
            continue;
        }
        // Tested before the name is looked at, so an unknown argument in last place gets this
        // message and not the one at the end of the chain.
        if (!hasValue) return {std::nullopt, "unknown argument or missing value '" + argument + "'"};
        // The next argument is taken whatever it looks like: in "--port --open-join" the second
        // word becomes the port's value and fails as a number.
        const std::string& value = arguments[++i];
        if (argument == "--port" || argument == "--health-port") {
            const std::optional<int> port = ServerOptionsNumber(value, 65535);
            if (!port) return {std::nullopt, argument + " takes a number from 0 to 65535, not '" + value + "'"};
            (argument == "--port" ? options.port : options.healthPort) = *port;
        } else if (argument == "--max-players") {
            const std::optional<int> players = ServerOptionsNumber(value, 1024);
            // Zero is refused because in ServerOptions it stands for the settings' own limit.
            if (!players || *players == 0) return {std::nullopt, "--max-players takes a number from 1 to 1024, not '" + value + "'"};
            options.maxPlayers = static_cast<std::size_t>(*players);
        } else if (argument == "--bind") {
            options.bind = value;
        } else if (argument == "--data-dir") {
            options.dataDir = value;
        } else if (argument == "--lifecycle-url") {
            if (!value.starts_with("http://") && !value.starts_with("https://"))
                return {std::nullopt, "--lifecycle-url takes an http(s) address, not '" + value + "'"};
            // ServerLifecycle appends paths that begin with a slash, so one kept here would give
            // "//ready".
            options.lifecycleUrl = value;
            while (options.lifecycleUrl.ends_with('/')) options.lifecycleUrl.pop_back();
        } else {
            return {std::nullopt, "unknown argument '" + argument + "'"};
        }
    }
    return {options, {}};
}

std::string ServerUsageText()
{
    return "usage: torvane_server [--port N] [--bind ADDR] [--data-dir DIR] [--lifecycle-url URL]\n"
           "                      [--health-port N] [--max-players N] [--open-join]\n"
           "  --port N           UDP port of the match (default 7777; 0 takes any free port)\n"
           "  --bind ADDR        address to listen on (default 127.0.0.1)\n"
           "  --data-dir DIR     where server.jsonl and server.log go (created when missing)\n"
           "  --lifecycle-url URL  the hosting lifecycle: ready, health, labels, shutdown, and which players\n"
           "                     were assigned to this server (only those may join)\n"
           "  --health-port N    answer GET /healthz on 127.0.0.1:N (0 takes any free port)\n"
           "  --max-players N    players per server (default: the online settings, 20)\n"
           "  --open-join        admit any well-formed payload, for a fleet manager that keeps no assignments\n";
}
