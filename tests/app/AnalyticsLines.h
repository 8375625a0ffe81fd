// The event lines of the analytics files a run wrote: the event's name and its parameters as one object (the
// product file's "properties", the app file's typed parameter list folded by name).
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/json.h"

struct AnalyticsLine {
    std::string kind;
    std::string name;
    JsonValue parameters;
};

inline std::vector<AnalyticsLine> AnalyticsLines(const std::filesystem::path& file)
{
    std::vector<AnalyticsLine> lines;
    std::ifstream in(file);
    for (std::string text; std::getline(in, text);) {
        const JsonParse parsed = JsonValue::Parse(text);
        if (!parsed.value || !parsed.value->Find("kind")) continue;
        AnalyticsLine line{parsed.value->Find("kind")->AsString(), {}, JsonValue::MakeObject()};
        if (const JsonValue* event = parsed.value->Find("event")) line.name = event->AsString();
        if (const JsonValue* properties = parsed.value->Find("properties")) line.parameters = *properties;
        if (const JsonValue* list = parsed.value->Find("parameters")) {
            for (const JsonValue& parameter : list->AsArray()) {
                line.parameters.Set(parameter.Find("name")->AsString(), *parameter.Find("value"));
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

inline std::vector<AnalyticsLine> Named(const std::vector<AnalyticsLine>& lines, const std::string& name)
{
    std::vector<AnalyticsLine> found;
    for (const AnalyticsLine& line : lines) {
        if (line.kind == "event" && line.name == name) found.push_back(line);
    }
    return found;
}
