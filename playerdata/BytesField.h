// Byte arrays inside saved records are stored as one length-prefixed run of bytes.
#pragma once

#include <string>

#include "platform/bytes.h"
#include "platform/fields.h"

template <>
struct FieldAdapter<Bytes> {
    using Stored = std::string;
    static Stored Store(const Bytes& value) { return Stored(AsText(value)); }
    static Bytes Load(const Stored& stored) { return Bytes(stored.begin(), stored.end()); }
};
