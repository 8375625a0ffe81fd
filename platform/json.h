// platform/json.h: JSON text, a tree of our own to hold it, and the mapping of data classes onto it through
// their Fields declaration (platform/fields.h).
//
// Reading a data class: keys the class does not know are ignored; an absent key (or null) keeps the field's
// default, so nested objects and lists that are absent read as empty; enums read as numbers or, with
// EnumNames, as member names; a value of the wrong type for a key leaves that field at its default and is
// listed in fieldErrors, so a caller can fall back for that key alone. Writing is compact and keeps declaration
// order; floats are written as their shortest round-trip text, enums as numbers.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/enum_names.h"
#include "platform/fields.h"

struct JsonLimits {
    std::size_t maxBytes = std::size_t{64} << 20;   // text from peers passes a few kilobytes here
    std::size_t maxDepth = 128;
};

struct JsonParse;

class JsonValue {
public:
    enum class Type { Null, Bool, Int, Float, String, Array, Object };
    struct Member;
    using Array = std::vector<JsonValue>;
    using Object = std::vector<Member>;   // members in the order they were read or set, each key once

    // Defined below Member: the variant needs every alternative complete.
    JsonValue();
    JsonValue(std::nullptr_t);
    JsonValue(bool flag);
    JsonValue(int number);
    JsonValue(std::int64_t number);
    JsonValue(double number);
    JsonValue(const char* text);
    JsonValue(std::string text);
    JsonValue(std::string_view text);
    JsonValue(Array items);
    JsonValue(Object members);   // a key given twice keeps its first place and its last value, as Set does
    static JsonValue MakeArray();
    static JsonValue MakeObject();

    static JsonParse Parse(std::string_view text, const JsonLimits& limits = {});
    std::string Dump(bool pretty = false) const;

    Type type() const { return static_cast<Type>(value.index()); }
    bool IsNull() const { return type() == Type::Null; }
    bool IsNumber() const { return type() == Type::Int || type() == Type::Float; }

    // Each As* gives the value when the type matches, else an empty one (false, 0, "", no items).
    bool AsBool() const;
    std::int64_t AsInt() const;       // a float is truncated
    double AsDouble() const;          // an int is converted
    const std::string& AsString() const;
    const Array& AsArray() const;
    const Object& AsObject() const;

    // Objects: the member's value, or null when absent. With ignoreCase an exact match still wins; a match
    // that ignores case alone is a walk over the members.
    const JsonValue* Find(std::string_view key, bool ignoreCase = false) const;
    // Replaces in place or appends; makes this an object. Logarithmic in the members, so that building an
    // object from outside input of any size stays O(n log n).
    JsonValue& Set(std::string key, JsonValue member);
    JsonValue& Push(JsonValue item);                     // appends; makes this an array

    friend bool operator==(const JsonValue& a, const JsonValue& b);

private:
    // An object's members in their order and, once there are more than a few, where each key stands.
    struct Members {
        static constexpr std::size_t kScannedMembers = 8;   // up to this many, a walk beats the index
        Object list;
        std::map<std::string, std::size_t, std::less<>> index;   // empty while the list is short
    };
    static std::size_t Position(const Members& members, std::string_view key);   // npos when absent

    std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Members> value;
};

struct JsonValue::Member {
    std::string key;
    JsonValue value;
};

inline JsonValue::JsonValue() = default;
inline JsonValue::JsonValue(std::nullptr_t) {}
inline JsonValue::JsonValue(bool flag) : value(flag) {}
inline JsonValue::JsonValue(int number) : value(std::int64_t{number}) {}
inline JsonValue::JsonValue(std::int64_t number) : value(number) {}
inline JsonValue::JsonValue(double number) : value(number) {}
inline JsonValue::JsonValue(const char* text) : value(std::string(text)) {}
inline JsonValue::JsonValue(std::string text) : value(std::move(text)) {}
inline JsonValue::JsonValue(std::string_view text) : value(std::string(text)) {}
inline JsonValue::JsonValue(Array items) : value(std::move(items)) {}
inline JsonValue JsonValue::MakeArray() { return JsonValue(Array{}); }
inline JsonValue JsonValue::MakeObject() { return JsonValue(Object{}); }

struct JsonParse {
    std::optional<JsonValue> value;
    std::string error;
};

struct JsonFieldError {
    std::string key;     // path from the root: "rows[2].price"
    std::string error;
};

template <class T>
struct JsonRead {
    std::optional<T> value;                    // absent when the text is not JSON or its root is of another type
    std::string error;
    std::vector<JsonFieldError> fieldErrors;   // keys whose values had the wrong type; those fields kept defaults
    bool ok() const { return value && fieldErrors.empty(); }
};

struct JsonReadOptions {
    bool ignoreCase = false;   // match keys to field names ignoring ASCII case
    JsonLimits limits;
};

namespace json_detail {
struct Context {
    const JsonReadOptions& options;
    std::vector<JsonFieldError>& errors;
    void Error(const std::string& path, std::string what) { errors.push_back({path, std::move(what)}); }
};

std::string Join(const std::string& path, std::string_view key);
std::string Index(const std::string& path, std::size_t index);
const char* TypeName(JsonValue::Type type);
JsonValue ShortestFloat(float value);   // the double whose shortest text is the float's shortest text
std::optional<std::int64_t> WholeNumber(const JsonValue& json);

template <class T>
void Read(const JsonValue& json, T& out, Context& context, const std::string& path);

template <class T>
void ReadInteger(const JsonValue& json, T& out, Context& context, const std::string& path)
{
    const std::optional<std::int64_t> number = WholeNumber(json);
    if (!number || *number < std::numeric_limits<T>::min() || *number > std::numeric_limits<T>::max()) {
        context.Error(path, std::string("expected an integer, found ") +
                                (json.IsNumber() ? "a number out of range" : TypeName(json.type())));
        return;
    }
    out = static_cast<T>(*number);
}

template <class E>
void ReadEnum(const JsonValue& json, E& out, Context& context, const std::string& path)
{
    if (json.type() == JsonValue::Type::String) {
        if (const std::optional<E> parsed = ParseEnum<E>(json.AsString())) out = *parsed;
        else context.Error(path, "'" + json.AsString() + "' names no member");
        return;
    }
    std::underlying_type_t<E> number{};
    const std::size_t before = context.errors.size();
    ReadInteger(json, number, context, path);
    if (context.errors.size() == before) out = static_cast<E>(number);
}

template <class T>
void ReadFields(const JsonValue& json, T& out, Context& context, const std::string& path)
{
    ForEachField(out, [&](std::string_view name, auto& field) {
        if (const JsonValue* member = json.Find(name, context.options.ignoreCase))
            Read(*member, field, context, Join(path, name));
    });
}

template <class Map>
void ReadMap(const JsonValue& json, Map& out, Context& context, const std::string& path)
{
    using Key = typename Map::key_type;
    out.clear();
    for (const JsonValue::Member& member : json.AsObject()) {
        Key key{};
        if constexpr (std::is_same_v<Key, std::string>) {
            key = member.key;
        } else {
            const std::size_t before = context.errors.size();
            if constexpr (std::is_enum_v<Key>) {
                ReadEnum(JsonValue(member.key), key, context, Join(path, member.key));
            } else {
                Key parsed{};
                const char* end = member.key.data() + member.key.size();
                const auto [stop, error] = std::from_chars(member.key.data(), end, parsed);
                if (member.key.empty() || error != std::errc{} || stop != end)
                    context.Error(Join(path, member.key), "the key is not an integer in range");
                key = parsed;
            }
            if (context.errors.size() != before) continue;
        }
        Read(member.value, out[key], context, Join(path, member.key));
    }
}

template <class T>
void Read(const JsonValue& json, T& out, Context& context, const std::string& path)
{
    using Type = JsonValue::Type;
    if constexpr (std::is_same_v<T, JsonValue>) {
        out = json;
    } else if constexpr (kIsFieldOptional<T>) {
        if (json.IsNull()) { out.reset(); return; }
        typename T::value_type inner{};
        const std::size_t before = context.errors.size();
        Read(json, inner, context, path);
        if (context.errors.size() == before) out = std::move(inner);
    } else if (json.IsNull()) {
        return;   // null reads as absent
    } else if constexpr (HasFieldAdapter<T>) {
        typename FieldAdapter<T>::Stored stored{};
        const std::size_t before = context.errors.size();
        Read(json, stored, context, path);
        if (context.errors.size() == before) out = FieldAdapter<T>::Load(stored);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (json.type() == Type::Bool) out = json.AsBool();
        else context.Error(path, std::string("expected a bool, found ") + TypeName(json.type()));
    } else if constexpr (std::is_enum_v<T>) {
        ReadEnum(json, out, context, path);
    } else if constexpr (std::is_integral_v<T>) {
        ReadInteger(json, out, context, path);
    } else if constexpr (std::is_floating_point_v<T>) {
        const double number = json.AsDouble();
        if (!json.IsNumber()) context.Error(path, std::string("expected a number, found ") + TypeName(json.type()));
        else if (std::abs(number) > std::numeric_limits<T>::max()) context.Error(path, "the number is out of range");
        else out = static_cast<T>(number);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (json.type() == Type::String) out = json.AsString();
        else context.Error(path, std::string("expected a string, found ") + TypeName(json.type()));
    } else if constexpr (kIsFieldVector<T>) {
        if (json.type() != Type::Array) {
            context.Error(path, std::string("expected an array, found ") + TypeName(json.type()));
            return;
        }
        const JsonValue::Array& items = json.AsArray();
        T list(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            if constexpr (std::is_same_v<typename T::value_type, bool>) {
                bool flag = false;
                Read(items[i], flag, context, Index(path, i));
                list[i] = flag;
            } else {
                Read(items[i], list[i], context, Index(path, i));
            }
        }
        out = std::move(list);
    } else if constexpr (kIsFieldMap<T>) {
        if (json.type() == Type::Object) ReadMap(json, out, context, path);
        else context.Error(path, std::string("expected an object, found ") + TypeName(json.type()));
    } else if constexpr (HasFields<T>) {
        if (json.type() == Type::Object) ReadFields(json, out, context, path);
        else context.Error(path, std::string("expected an object, found ") + TypeName(json.type()));
    } else {
        static_assert(fields_detail::kUnsupported<T>, "this field type has no JSON form; add a FieldAdapter");
    }
}

template <class T>
JsonValue Write(const T& value)
{
    if constexpr (std::is_same_v<T, JsonValue>) {
        return value;
    } else if constexpr (kIsFieldOptional<T>) {
        return value ? Write(*value) : JsonValue();
    } else if constexpr (HasFieldAdapter<T>) {
        return Write(FieldAdapter<T>::Store(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        return JsonValue(value);
    } else if constexpr (std::is_enum_v<T>) {
        return JsonValue(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return JsonValue(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        return ShortestFloat(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return JsonValue(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return JsonValue(value);
    } else if constexpr (kIsFieldVector<T>) {
        JsonValue::Array items;
        items.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            if constexpr (std::is_same_v<typename T::value_type, bool>) items.emplace_back(static_cast<bool>(value[i]));
            else items.emplace_back(Write(value[i]));
        }
        return JsonValue(std::move(items));
    } else if constexpr (kIsFieldMap<T>) {
        JsonValue::Object members;
        for (const auto& [key, element] : value) {
            if constexpr (std::is_same_v<typename T::key_type, std::string>) members.push_back({key, Write(element)});
            else members.push_back({std::to_string(static_cast<std::int64_t>(key)), Write(element)});
        }
        return JsonValue(std::move(members));
    } else if constexpr (HasFields<T>) {
        JsonValue::Object members;
        ForEachField(value, [&](std::string_view name, const auto& field) {
            members.push_back({std::string(name), Write(field)});
        });
        return JsonValue(std::move(members));
    } else {
        static_assert(fields_detail::kUnsupported<T>, "this field type has no JSON form; add a FieldAdapter");
    }
}
}  // namespace json_detail

// Fills `target` from a parsed value: only keys present in the JSON change its fields. Returns the keys whose
// values had the wrong type.
template <class T>
std::vector<JsonFieldError> FromJsonOverwrite(const JsonValue& json, T& target, const JsonReadOptions& options = {})
{
    std::vector<JsonFieldError> errors;
    json_detail::Context context{options, errors};
    json_detail::Read(json, target, context, "");
    return errors;
}

template <class T>
JsonRead<T> FromJson(const JsonValue& json, const JsonReadOptions& options = {})
{
    JsonRead<T> read;
    if constexpr (HasFields<T> || kIsFieldMap<T>) {
        if (json.type() != JsonValue::Type::Object) {
            read.error = std::string("expected a JSON object, found ") + json_detail::TypeName(json.type());
            return read;
        }
    } else if constexpr (kIsFieldVector<T>) {
        if (json.type() != JsonValue::Type::Array) {
            read.error = std::string("expected a JSON array, found ") + json_detail::TypeName(json.type());
            return read;
        }
    }
    read.value.emplace();
    read.fieldErrors = FromJsonOverwrite(json, *read.value, options);
    return read;
}

template <class T>
JsonRead<T> FromJson(std::string_view text, const JsonReadOptions& options = {})
{
    JsonParse parsed = JsonValue::Parse(text, options.limits);
    if (!parsed.value) return {std::nullopt, std::move(parsed.error), {}};
    return FromJson<T>(*parsed.value, options);
}

// Text converts to JsonValue as well; these keep a literal or a string meaning text to parse.
template <class T>
JsonRead<T> FromJson(const char* text, const JsonReadOptions& options = {})
{
    return FromJson<T>(std::string_view(text), options);
}

template <class T>
JsonRead<T> FromJson(const std::string& text, const JsonReadOptions& options = {})
{
    return FromJson<T>(std::string_view(text), options);
}

template <class T>
JsonValue ToJsonValue(const T& value)
{
    return json_detail::Write(value);
}

template <class T>
std::string ToJson(const T& value, bool pretty = false)
{
    return json_detail::Write(value).Dump(pretty);
}
