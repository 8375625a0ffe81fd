/*
 * Turns a player id into the bytes of a connection request and back; FromPayload works from the
 * cheapest check to the dearest and gives none at the first that fails.
 */
#include "multiplayer/match/ClientConnectionData.h"

#include "platform/encoding.h"
#include "platform/json.h"

std::string ClientConnectionData::ToJson() const
{
    JsonValue object = JsonValue::MakeObject();
    object.Set("playerId", playerId);
    return object.Dump();
}

Bytes ClientConnectionData::ToPayload() const
{
    const std::string text = ToJson();
    return Bytes(text.begin(), text.end());
}

std::optional<ClientConnectionData> ClientConnectionData::FromPayload(ByteView payload)
{
    if (payload.size() > kMaxPayloadBytes) return std::nullopt;
    const JsonParse parsed = JsonValue::Parse(AsText(payload), {.maxBytes = kMaxPayloadBytes, .maxDepth = 4});
    if (!parsed.value || parsed.value->type() != JsonValue::Type::Object) return std::nullopt;
    const JsonValue* id = parsed.value->Find("playerId");
    if (!id || id->type() != JsonValue::Type::String) return std::nullopt;
    // The limit counts UTF-16 units, not bytes: a character beyond U+FFFF takes two, so 32 of them
    // reach 64.
    const std::size_t characters = Encoding::Utf8ToUtf16(id->AsString()).size();
    if (characters == 0 || characters > kMaxPlayerIdCharacters) return std::nullopt;
    return ClientConnectionData{id->AsString()};
}
