// A serialisable snapshot of preference entries.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/fields.h"

struct PlayerPrefStoreItem {
    std::string name;
    std::string value;

    // Items are the same entry when their names are equal, whatever their values.
    friend bool operator==(const PlayerPrefStoreItem& a, const PlayerPrefStoreItem& b) { return a.name == b.name; }
    // Uses the name alone to agree with operator==: equal items must give equal hashes, so mixing
    // in the value would break hashed lookups.
    std::size_t GetHashCode() const { return std::hash<std::string>{}(name) + 31; }
    std::string ToString() const { return "PlayerPrefStoreItem value: " + value; }

    // Hands each field to the visitor with its key; changing one of these strings changes the key
    // under which the field is known.
    template <class V>
    void Fields(V& v)
    {
        v("name", name);
        v("value", value);
    }
};

// The entries sit in a plain vector, so nothing here prevents two items with the same name.
struct PlayerPrefStore {
    std::string id;
    std::string idCloudUser;
    std::int64_t lastTimeSaved = 0;
    float playerGlobalPlayTime = 0.0f;
    std::vector<PlayerPrefStoreItem> objects;

    template <class V>
    void Fields(V& v)
    {
        v("id", id);
        v("idCloudUser", idCloudUser);
        v("lastTimeSaved", lastTimeSaved);
        v("playerGlobalPlayTime", playerGlobalPlayTime);
        v("objects", objects);
    }
};
