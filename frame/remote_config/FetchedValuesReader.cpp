/*
 * Overlays the service's values on a local configuration set, changing it in place. The version is
 * read first, then the data objects in fetch order, then the single values that have a reader.
 * Each failure is logged and collected in one list, which is handed back with the set.
 */
#include "frame/remote_config/FetchedValuesReader.h"

#include "frame/remote_config/RemoteDataKeys.h"
#include "platform/log.h"
#include "platform/remote_config.h"

namespace {
constexpr const char* kParseFailure1 = "Cannot 1 Parse RemoteConfig_ ";
constexpr const char* kParseFailure2 = "Cannot 2 Parse RemoteConfig_ ";

class ValuesReader {
public:
    ValuesReader(const RemoteConfigService& source, RemoteData& set, Logger& logger)
        : service(source), data(set), log(logger)
    {
    }

    void Object(const RemoteDataKey& key)
    {
        const RemoteConfigValue value = service.GetValue(key.remoteKey);
        // Passing false makes ReadObject assign the object only when its read reports ok, so a
        // half-read object does not replace the local one.
        for (RemoteReadProblem& problem : key.read(data, key.remoteKey, value.AsString(), log, false))
            Fail(2, std::move(problem));   // the local object stays
    }

    void Single(const RemoteParamKey& key)
    {
        std::string error;
        if (!key.read(data.remoteParams, service.GetValue(key.key), error)) Fail(2, {std::string(key.key), std::move(error)});
    }

    bool Version(int stage)
    {
        const RemoteConfigRead<std::int64_t> version = service.GetValue("remote_config_version").AsInt64();
        if (!version.value) {
            Fail(stage, {"remote_config_version", version.error});
            return false;
        }
        data.remoteParams.remote_config_version = static_cast<std::int32_t>(*version.value);
        return true;
    }

    std::vector<FetchedValuesRead::Problem> problems;

private:
    void Fail(int stage, RemoteReadProblem problem)
    {
        // Logging comes first because the next step moves the problem, and its texts with it.
        log.Error((stage == 1 ? kParseFailure1 : kParseFailure2) + problem.key + ": " + problem.error);
        problems.push_back({stage, std::move(problem)});
    }

    const RemoteConfigService& service;
    RemoteData& data;
    Logger& log;
};
}  // namespace

FetchedValuesRead ReadFetchedValues(const RemoteConfigService& service, std::shared_ptr<RemoteData> freshLocal, Logger& log)
{
    ValuesReader read(service, *freshLocal, log);
    // A failed first try is repeated once; if both fail, the list holds a stage 1 and a stage 2
    // entry and the local version stays.
    if (!read.Version(1)) read.Version(2);
    for (const RemoteDataKey* key : FetchedRemoteDataKeys()) read.Object(*key);
    for (const RemoteParamKey& key : kRemoteParamKeys)
        if (key.read) read.Single(key);
    return {std::move(freshLocal), std::move(read.problems)};
}
