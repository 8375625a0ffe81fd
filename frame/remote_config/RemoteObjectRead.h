// Reading one data object from its text: a fresh object (its A/B defaults set), its fields overwritten from
// the JSON, then its build step. Every problem is listed with the configuration key it belongs to, so a
// caller can fall back for that key alone.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/remote_config/RemoteBuildResult.h"
#include "platform/json.h"

struct RemoteReadProblem {
    std::string key;     // the text's name or the configuration key
    std::string error;   // what was wrong: "not JSON: ...", "rows[2].price: expected ...", or the build step's
};

template <class T>
struct RemoteObjectRead {
    T value;   // not T{}: that would aggregate-initialise the protected ABTest_Variant base from outside
    std::vector<RemoteReadProblem> problems;
    bool ok() const { return problems.empty(); }
};

inline constexpr std::size_t kRemoteTextMaxBytes = std::size_t{4} << 20;

// `build` takes the object and returns a RemoteBuildResult; it is skipped when the text was not a JSON object,
// and run on what could be read when single fields had the wrong type.
template <class T, class Build>
RemoteObjectRead<T> ReadDataObject(std::string_view key, std::string_view text, Build&& build)
{
    RemoteObjectRead<T> read;
    JsonReadOptions options;
    options.limits.maxBytes = kRemoteTextMaxBytes;
    JsonParse parsed = JsonValue::Parse(text, options.limits);
    if (!parsed.value) {
        read.problems.push_back({std::string(key), "not JSON: " + parsed.error});
        return read;
    }
    if (parsed.value->type() != JsonValue::Type::Object) {
        read.problems.push_back({std::string(key), "not a JSON object"});
        return read;
    }
    for (JsonFieldError& error : FromJsonOverwrite(*parsed.value, read.value, options))
        read.problems.push_back({std::string(key), error.key + ": " + error.error});
    RemoteBuildResult built = build(read.value);
    if (!built.ok()) read.problems.push_back({std::string(key), std::move(built.error)});
    return read;
}

template <class T>
RemoteObjectRead<T> ReadDataObject(std::string_view key, std::string_view text)
{
    return ReadDataObject<T>(key, text, [](T&) { return RemoteBuildResult::Ok(); });
}
