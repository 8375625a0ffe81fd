/*
 * Converts JSON text to a JsonValue tree and back, with the nlohmann library doing the lexing and
 * printing. On the way in, parser events reach TreeBuilder, which fills the tree in place through
 * Push and Set; on the way out, ToLibrary copies the tree into the library's ordered type, which
 * is then dumped. Typed readers answer a wrong type with a zero or empty value, whereas Set and
 * Push replace a value of the wrong type with an empty container. Objects keep insertion order,
 * and larger ones also carry a key index that Set must keep in step with the list.
 */
#include "platform/json.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace {
// Folds only the ASCII letters A to Z; other bytes must match exactly, so accented letters in
// UTF-8 stay case-sensitive. The size check comes first because the loop indexes b by a's length.
bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// AsArray, AsObject and AsString return references, so a value of another type needs something
// that outlives the call to refer to.
const JsonValue::Array kNoItems;
const JsonValue::Object kNoMembers;
const std::string kNoText;

// Builds our tree straight from the parser's events: no second tree, and the nesting depth is refused before
// it can exhaust the stack of whoever walks the result.
class TreeBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit TreeBuilder(std::size_t depthLimit) : maxDepth(depthLimit) {}

    // Add returns the address of the stored value, which is not null, so it converts to true and
    // tells the parser to go on.
    bool null() override { return Add(JsonValue()); }
    bool boolean(bool flag) override { return Add(JsonValue(flag)); }
    bool number_integer(number_integer_t number) override { return Add(JsonValue(std::int64_t{number})); }
    bool number_unsigned(number_unsigned_t number) override
    {
        // The comparison is made in the unsigned type, before any narrowing. 9223372036854775807
        // still becomes an Int, while 9223372036854775808 becomes a Float and may lose its low
        // digits.
        if (number <= static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max()))
            return Add(JsonValue(static_cast<std::int64_t>(number)));
        return Add(JsonValue(static_cast<double>(number)));
    }
    bool number_float(number_float_t number, const string_t& text) override
    {
        // JSON has no infinities: a number too large for a double would be written back as null.
        if (!std::isfinite(number)) return Fail("the number " + text + " is out of range");
        return Add(JsonValue(number));
    }
    bool string(string_t& text) override { return Add(JsonValue(std::move(text))); }
    bool binary(binary_t&) override { return Fail("binary values are not JSON text"); }
    bool start_object(std::size_t) override { return Open(JsonValue::MakeObject()); }
    bool key(string_t& name) override
    {
        // One field is enough for any nesting: Add uses the key up when it stores the value,
        // before the keys of a nested object arrive.
        pendingKey = std::move(name);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(JsonValue::MakeArray()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& failure) override
    {
        return Fail(failure.what());
    }

    JsonValue root;
    std::string error;

private:
    // Stores a value where the parser currently stands: as the root when no container is open,
    // otherwise in the innermost open one. A repeated key goes through Set, so {"a":1,"b":2,"a":3}
    // ends as a=3, b=2 with a still first. The returned address is where the value now lives,
    // which Open needs in order to fill it later.
    JsonValue* Add(JsonValue value)
    {
        if (open.empty()) {
            root = std::move(value);
            return &root;
        }
        JsonValue& container = *open.back();
        if (container.type() == JsonValue::Type::Array) return &container.Push(std::move(value));
        return &container.Set(std::move(pendingKey), std::move(value));
    }
    bool Open(JsonValue container)
    {
        // Checked before the container is added: with a limit of 2, "[[" is accepted and a third
        // "[" stops the parse. Scalars do not count as a level.
        if (open.size() >= maxDepth) return Fail("JSON nests deeper than " + std::to_string(maxDepth) + " levels");
        // Add must run before the push, since it looks at open.back() to find the parent of the
        // new container.
        open.push_back(Add(std::move(container)));
        return true;
    }
    bool Close()
    {
        open.pop_back();
        return true;
    }
    bool Fail(std::string why)
    {
        // The first reason is kept, so a later failure cannot hide the cause.
        if (error.empty()) error = std::move(why);
        return false;
    }

    std::size_t maxDepth;
    std::vector<JsonValue*> open;   // the containers being filled; each lives inside its parent, which is not
                                    // growing while a child is open, so the pointers stay valid
    std::string pendingKey;
};

// Copies the tree recursively, one call level per nesting level. The ordered library type is used
// so that members are printed in the order they were set.
nlohmann::ordered_json ToLibrary(const JsonValue& value)
{
    switch (value.type()) {
    case JsonValue::Type::Null: return nullptr;
    case JsonValue::Type::Bool: return value.AsBool();
    case JsonValue::Type::Int: return value.AsInt();
    case JsonValue::Type::Float: return value.AsDouble();
    case JsonValue::Type::String: return value.AsString();
    case JsonValue::Type::Array: {
        nlohmann::ordered_json items = nlohmann::ordered_json::array();
        for (const JsonValue& item : value.AsArray()) items.push_back(ToLibrary(item));
        return items;
    }
    case JsonValue::Type::Object: {
        // The keys are unique already: appending to the library's ordered map directly skips the walk over
        // its members that each of its own inserts makes.
        nlohmann::ordered_json members = nlohmann::ordered_json::object();
        auto& stored = members.get_ref<nlohmann::ordered_json::object_t&>();
        stored.reserve(value.AsObject().size());
        for (const JsonValue::Member& member : value.AsObject())
            stored.Container::emplace_back(member.key, ToLibrary(member.value));
        return members;
    }
    }
    return nullptr;
}
}  // namespace

// Never returns a partly built tree: a failed parse gives nullopt and an error text, a successful
// one gives the root and an empty error. A text of exactly maxBytes is still accepted.
JsonParse JsonValue::Parse(std::string_view text, const JsonLimits& limits)
{
    if (text.size() > limits.maxBytes)
        return {std::nullopt, "JSON text of " + std::to_string(text.size()) + " bytes is over the limit of " +
                                  std::to_string(limits.maxBytes)};
    TreeBuilder builder(limits.maxDepth);
    try {
        // The result is false both for malformed text and when a TreeBuilder handler returned
        // false, so builder.error covers both cases.
        const bool parsed = nlohmann::json::sax_parse(text, &builder);
        if (!parsed) return {std::nullopt, builder.error.empty() ? "not valid JSON" : builder.error};
    } catch (const std::exception& error) {
        return {std::nullopt, error.what()};
    }
    return {std::move(builder.root), {}};
}

std::string JsonValue::Dump(bool pretty) const
{
    try {
        // An indent of -1 means one line without added spaces. The replace handler puts U+FFFD in
        // place of invalid UTF-8, where the library's default would throw.
        return ToLibrary(*this).dump(pretty ? 4 : -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    } catch (const std::exception&) {
        return "null";   // dump with replacement does not throw on text; this guards against allocation failure
    }
}

// There is no truthiness: the Int 1 and the String "true" both read as false.
bool JsonValue::AsBool() const { return type() == Type::Bool && std::get<bool>(value); }

std::int64_t JsonValue::AsInt() const
{
    if (type() == Type::Int) return std::get<std::int64_t>(value);
    if (type() != Type::Float) return 0;
    const double number = std::get<double>(value);
    if (!(std::abs(number) < 9.2e18)) return 0;   // NaN and values past the int64 range
    // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2. WholeNumber is the
    // variant that refuses fractions.
    return static_cast<std::int64_t>(number);
}

double JsonValue::AsDouble() const
{
    if (type() == Type::Float) return std::get<double>(value);
    // Beyond 2^53 not every integer has a double: 9007199254740993 reads as 9007199254740992.
    if (type() == Type::Int) return static_cast<double>(std::get<std::int64_t>(value));
    return 0;
}

const std::string& JsonValue::AsString() const
{
    return type() == Type::String ? std::get<std::string>(value) : kNoText;
}

const JsonValue::Array& JsonValue::AsArray() const
{
    return type() == Type::Array ? std::get<Array>(value) : kNoItems;
}

const JsonValue::Object& JsonValue::AsObject() const
{
    return type() == Type::Object ? std::get<Members>(value).list : kNoMembers;
}

JsonValue::JsonValue(Object members) : value(Members{})
{
    // Going through Set rather than copying the list merges duplicate keys, the last value
    // winning, and builds the index when the list is long enough.
    for (Member& member : members) Set(std::move(member.key), std::move(member.value));
}

// Returns the member's place in the list, or npos. An empty index means the object is still small
// enough to scan, not that it has no members.
std::size_t JsonValue::Position(const Members& members, std::string_view key)
{
    if (members.index.empty()) {
        for (std::size_t i = 0; i < members.list.size(); ++i)
            if (members.list[i].key == key) return i;
        return std::string::npos;
    }
    const auto found = members.index.find(key);
    return found == members.index.end() ? std::string::npos : found->second;
}

const JsonValue* JsonValue::Find(std::string_view key, bool ignoreCase) const
{
    if (type() != Type::Object) return nullptr;
    const Members& members = std::get<Members>(value);
    // An exact match wins even when ignoreCase is set. Only without one does the scan below return
    // the first member, in insertion order, that differs in case alone.
    if (const std::size_t at = Position(members, key); at != std::string::npos) return &members.list[at].value;
    if (!ignoreCase) return nullptr;
    for (const Member& member : members.list)
        if (EqualIgnoringCase(member.key, key)) return &member.value;
    return nullptr;
}

// Replaces the value of an existing key in place, or appends a new member. Called on anything but
// an object, it discards the old value first. The returned reference points into the member list,
// so do not keep it across a Set that adds a key.
JsonValue& JsonValue::Set(std::string key, JsonValue member)
{
    if (type() != Type::Object) value = Members{};
    Members& members = std::get<Members>(value);
    if (const std::size_t at = Position(members, key); at != std::string::npos) {
        members.list[at].value = std::move(member);
        return members.list[at].value;
    }
    // The new position is the list's size before the append. The key is copied into the index here
    // because push_back below moves it away.
    if (!members.index.empty()) {
        members.index.emplace(key, members.list.size());
    } else if (members.list.size() == Members::kScannedMembers) {
        for (std::size_t i = 0; i < members.list.size(); ++i) members.index.emplace(members.list[i].key, i);
        members.index.emplace(key, members.list.size());
    }
    members.list.push_back({std::move(key), std::move(member)});
    return members.list.back().value;
}

JsonValue& JsonValue::Push(JsonValue item)
{
    // As with Set, a value that is not an array is dropped and replaced by an empty one before the
    // item is added.
    if (type() != Type::Array) value = Array{};
    Array& items = std::get<Array>(value);
    items.push_back(std::move(item));
    return items.back();
}

// Types must match first, so the Int 1 and the Float 1.0 are unequal. Member order counts as well:
// {"a":1,"b":2} differs from {"b":2,"a":1}.
bool operator==(const JsonValue& a, const JsonValue& b)
{
    if (a.type() != b.type()) return false;
    switch (a.type()) {
    case JsonValue::Type::Null: return true;
    case JsonValue::Type::Bool: return a.AsBool() == b.AsBool();
    case JsonValue::Type::Int: return a.AsInt() == b.AsInt();
    case JsonValue::Type::Float: return a.AsDouble() == b.AsDouble();
    case JsonValue::Type::String: return a.AsString() == b.AsString();
    case JsonValue::Type::Array: return a.AsArray() == b.AsArray();
    case JsonValue::Type::Object: {
        const JsonValue::Object& x = a.AsObject();
        const JsonValue::Object& y = b.AsObject();
        if (x.size() != y.size()) return false;
        for (std::size_t i = 0; i < x.size(); ++i)
            if (x[i].key != y[i].key || !(x[i].value == y[i].value)) return false;
        return true;
    }
    }
    return false;
}

namespace json_detail {
// Builds paths together with Index: Join("", "a") is "a", Join("a", "b") is "a.b", and
// Index("a.b", 2) is "a.b[2]".
std::string Join(const std::string& path, std::string_view key)
{
    if (path.empty()) return std::string(key);
    return path + "." + std::string(key);
}

std::string Index(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }

const char* TypeName(JsonValue::Type type)
{
    switch (type) {
    case JsonValue::Type::Null: return "null";
    case JsonValue::Type::Bool: return "a bool";
    case JsonValue::Type::Int: return "an integer";
    case JsonValue::Type::Float: return "a number";
    case JsonValue::Type::String: return "a string";
    case JsonValue::Type::Array: return "an array";
    case JsonValue::Type::Object: return "an object";
    }
    return "a value";
}

// Goes through the shortest decimal text that identifies the float, so 0.1f is stored as 0.1; a
// plain cast would give 0.10000000149011612 and print that way.
JsonValue ShortestFloat(float value)
{
    if (!std::isfinite(value)) return JsonValue(static_cast<double>(value));
    char text[32];
    const auto written = std::to_chars(std::begin(text), std::end(text), value);
    double widened = 0;
    std::from_chars(std::begin(text), written.ptr, widened);
    return JsonValue(widened);
}

// Accepts a Float only when it has no fraction: 3.0 gives 3, while 2.5, NaN and 9.3e18 give
// nullopt. Unlike AsInt, the caller can tell a refusal from a real 0.
std::optional<std::int64_t> WholeNumber(const JsonValue& json)
{
    if (json.type() == JsonValue::Type::Int) return json.AsInt();
    if (json.type() != JsonValue::Type::Float) return std::nullopt;
    const double number = json.AsDouble();
    if (!(std::abs(number) < 9.2e18) || std::trunc(number) != number) return std::nullopt;
    return static_cast<std::int64_t>(number);
}
}  // namespace json_detail
