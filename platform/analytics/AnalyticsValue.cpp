/*
 * Turns analytics values into text and keeps property maps as a plain list searched from the
 * front. Set, Find and at compare names exactly, and the stream operators build on TextForm to
 * print values and whole maps.
 */
#include <ostream>
#include <stdexcept>

#include "platform/analytics.h"
#include "platform/json.h"

std::string AnalyticsValue::TextForm() const
{
    switch (kind) {
    case Kind::Null: return {};
    case Kind::Text:
    case Kind::Enum: return text;
    case Kind::Integer: return std::to_string(integer);
    case Kind::Single:
    case Kind::Double: return JsonValue(number).Dump();
    case Kind::Bool: return flag ? "True" : "False";
    }
    return {};
}

AnalyticsProperties::AnalyticsProperties(std::initializer_list<Entry> initial)
{
    // Going through Set means a name given twice keeps its first position and takes its last
    // value.
    for (const Entry& entry : initial) Set(entry.first, entry.second);
}

void AnalyticsProperties::Set(std::string name, AnalyticsValue value)
{
    for (Entry& entry : entries) {
        if (entry.first != name) continue;
        // Replacing in place keeps the order: setting a to 3 in {a=1, b=2} gives {a=3, b=2}.
        entry.second = std::move(value);
        return;
    }
    entries.emplace_back(std::move(name), std::move(value));
}

const AnalyticsValue* AnalyticsProperties::Find(std::string_view name) const
{
    for (const Entry& entry : entries) {
        // The pointer leads into the vector, so a Set that adds a name can invalidate it.
        if (entry.first == name) return &entry.second;
    }
    return nullptr;
}

const AnalyticsValue& AnalyticsProperties::at(std::string_view name) const
{
    const AnalyticsValue* value = Find(name);
    if (!value) throw std::out_of_range("no analytics property " + std::string(name));
    return *value;
}

std::ostream& operator<<(std::ostream& out, const AnalyticsValue& value)
{
    // Indexed by the enum's number, so the order here must match Kind.
    static constexpr const char* kKinds[] = {"null", "text", "enum", "integer", "single", "double", "bool"};
    return out << kKinds[static_cast<int>(value.kind)] << ":" << value.TextForm();
}

std::ostream& operator<<(std::ostream& out, const AnalyticsProperties& properties)
{
    out << "{";
    const char* separator = "";
    for (const auto& [name, value] : properties) {
        out << separator << name << "=" << value;
        separator = ", ";
    }
    return out << "}";
}
