// The cloud copy of the save files: one (record key, file bytes) pair per save file, in the order they were
// first added. Keys compare ignoring case. The blob that the cloud save stores is this record, serialised like
// the save records and not enciphered again (each entry already is).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bytes.h"
#include "playerdata/BytesField.h"

struct CustomPair {
    std::string key;
    Bytes data;

    template <class V>
    void Fields(V& v)
    {
        v("key", key);
        v("data", data);
    }
};

class CloudCustomData {
public:
    static constexpr std::string_view kRecordType = "CloudCustomData";
    static constexpr std::uint16_t kLayoutVersion = 1;

    // Replaces the first pair of the same key in place, or appends one.
    void AddValue(const std::string& key, Bytes value);
    // The bytes of the first pair of that key, or none.
    const Bytes* GetValueFromKey(std::string_view key) const;

    std::vector<CustomPair> cloudCustomDictionary;

    template <class V>
    void Fields(V& v)
    {
        v("cloudCustomDictionary", cloudCustomDictionary);
    }
};
