// The connection payload a client hands the game server with its connection request: the UTF-8 JSON text
// {"playerId":"…"} of the signed-in player id.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/bytes.h"

class ClientConnectionData {
public:
    static constexpr std::size_t kMaxPayloadBytes = 256;
    static constexpr std::size_t kMaxPlayerIdCharacters = 64;

    std::string playerId;

    std::string ToJson() const;
    Bytes ToPayload() const;
    // The payload of a peer: at most 256 bytes of a JSON object whose string member playerId has 1 to 64
    // characters; none otherwise.
    static std::optional<ClientConnectionData> FromPayload(ByteView payload);
};
