/*
 * Converts templates between JSON text and their in-memory form, and derives a tag from text.
 * Parsing gives either a value with an empty error or no value and a message. Writing a parsed
 * template back out normalises its text, which makes the tag of that text usable for comparing
 * contents.
 */
#include <array>

#include <nettle/sha2.h>

#include "platform/json.h"
#include "platform/remote_config.h"

RemoteConfigTemplateParse ParseRemoteConfigTemplate(std::string_view text)
{
    JsonLimits limits;
    limits.maxBytes = kRemoteConfigTemplateMaxBytes;
    JsonParse parsed = JsonValue::Parse(text, limits);
    if (!parsed.value) return {std::nullopt, "the template is not JSON: " + parsed.error};
    const JsonValue& root = *parsed.value;
    if (root.type() != JsonValue::Type::Object) return {std::nullopt, "the template is not a JSON object"};
    RemoteConfigTemplate result;
    // The version is optional: without it the struct's default stays. One that is present but
    // refused by WholeNumber rejects the whole template.
    if (const JsonValue* version = root.Find("version")) {
        const std::optional<std::int64_t> number = json_detail::WholeNumber(*version);
        if (!number) return {std::nullopt, "the template's version is not a whole number"};
        result.version = *number;
    }
    const JsonValue* parameters = root.Find("parameters");
    if (!parameters || parameters->type() != JsonValue::Type::Object)
        return {std::nullopt, "the template has no \"parameters\" object"};
    for (const JsonValue::Member& member : parameters->AsObject()) {
        // Parameters are kept as text. A string loses its JSON quotes; anything else becomes its
        // JSON text, so the literal true is stored as the four letters true.
        std::string value = member.value.type() == JsonValue::Type::String ? member.value.AsString() : member.value.Dump();
        result.parameters.insert_or_assign(member.key, std::move(value));
    }
    return {std::move(result), {}};
}

std::string RemoteConfigTemplateText(const RemoteConfigTemplate& value)
{
    JsonValue parameters = JsonValue::MakeObject();
    // Values go out as JSON strings even if they came in as numbers or booleans. The etag is not
    // written, so a tag made from this text cannot depend on itself.
    for (const auto& [key, text] : value.parameters) parameters.Set(key, JsonValue(text));
    JsonValue root = JsonValue::MakeObject();
    root.Set("version", JsonValue(value.version));
    root.Set("parameters", std::move(parameters));
    return root.Dump();
}

std::string RemoteConfigEtag(std::string_view servedText)
{
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, servedText.size(), reinterpret_cast<const std::uint8_t*>(servedText.data()));
    std::array<std::uint8_t, SHA256_DIGEST_SIZE> digest{};
    sha256_digest(&context, digest.size(), digest.data());
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string tag = "\"";
    // Each byte gives two hex digits, high half first: 0x3C becomes 3, then c. With the two quotes
    // the tag is 34 characters long.
    for (std::size_t i = 0; i < 16; ++i) {   // 128 bits tell templates apart well enough
        tag.push_back(kDigits[digest[i] >> 4]);
        tag.push_back(kDigits[digest[i] & 0x0F]);
    }
    tag.push_back('"');
    return tag;
}
