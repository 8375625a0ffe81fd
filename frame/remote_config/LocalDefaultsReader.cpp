/*
 * Builds a new configuration set by running each table row's reader over its text, in table order,
 * and gathers the problems met on the way.
 */
#include "frame/remote_config/LocalDefaultsReader.h"

#include "frame/remote_config/RemoteDataKeys.h"
#include "platform/log.h"

LocalDefaultsRead ReadLocalDefaults(const std::map<std::string, std::string, std::less<>>& jsons, Logger& log)
{
    LocalDefaultsRead result{std::make_shared<RemoteData>(), {}};
    const auto problem = [&](RemoteReadProblem found) {
        log.Error("RemoteConfig: local default text " + found.key + ": " + found.error);
        result.problems.push_back(std::move(found));
    };
    for (const RemoteDataKey& key : kRemoteDataKeys) {
        const auto text = jsons.find(key.localText);
        if (text == jsons.end()) {
            problem({std::string(key.localText), "the build carries no such text"});
            // The object keeps its default-constructed values, and its build step does not run.
            continue;
        }
        // True keeps a partly read object, as the set holds no earlier value to fall back to.
        for (RemoteReadProblem& found : key.read(*result.data, key.localText, text->second, log, true))
            problem(std::move(found));
    }
    return result;
}
