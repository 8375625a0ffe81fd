// Small records with every kind of field, shaped like the game's saved records.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/fields.h"

// The values have gaps, so storing an enumerator's position instead of its number would show:
// Chrome is 7, not 2.
enum class Finish : std::int32_t { Matte = 0, Gloss = 3, Chrome = 7 };

struct Stamp {   // stored through an adapter as its 64-bit tick count
    std::int64_t ticks = 0;
    bool operator==(const Stamp&) const = default;
};

// Store gives the number to write and Load rebuilds the Stamp from it. The two must stay exact
// inverses, or a stamp would not compare equal after a round trip.
template <>
struct FieldAdapter<Stamp> {
    using Stored = std::int64_t;
    static Stored Store(const Stamp& stamp) { return stamp.ticks; }
    static Stamp Load(const Stored& stored) { return Stamp{stored}; }
};

struct Paint {
    float r = -1, g = -1, b = -1, a = -1;
    Finish finish = Finish::Matte;
    // Hands the visitor a name and a reference for each field, so one list serves both reading and
    // filling a record. The order of the calls is the order of the walk.
    template <class V>
    void Fields(V& v)
    {
        v("r", r);
        v("g", g);
        v("b", b);
        v("a", a);
        v("finish", finish);
    }
    bool operator==(const Paint&) const = default;
};

struct BaseRecord {
    bool _dirty = false;
    std::int32_t version = 0;
    template <class V>
    void Fields(V& v)
    {
        // Goes through a separate call, so the visitor can pass over it; after a read the field
        // holds its default, false.
        v.NotSerialized("_dirty", _dirty);
        v("version", version);
    }
};

struct Garage : BaseRecord {
    static constexpr std::string_view kRecordType = "Garage_DAO";
    static constexpr std::uint16_t kLayoutVersion = 2;

    bool _owned = false;
    std::int32_t _money = 0;
    std::int64_t _bigMoney = 0;
    float _meters = 0;
    double _precise = 0;
    std::string _name;
    Finish _finish = Finish::Matte;
    Paint _paint;
    std::vector<std::string> _skins;
    std::vector<std::int32_t> _order;
    std::vector<bool> _flags;
    std::vector<Paint> _paints;
    std::vector<std::vector<std::int32_t>> _grid;
    std::map<std::int32_t, Paint> _paintById;
    std::map<std::string, std::int64_t> _counters;
    std::optional<std::string> _token;
    Stamp _lastVisit;
    std::string cache;   // rebuilt at load, never saved

    template <class V>
    void Fields(V& v)
    {
        // Must stay first: the tests expect version ahead of the Garage fields, and without this
        // call the base fields would not be walked at all.
        BaseRecord::Fields(v);
        v("_owned", _owned);
        v("_money", _money);
        v("_bigMoney", _bigMoney);
        v("_meters", _meters);
        v("_precise", _precise);
        v("_name", _name);
        v("_finish", _finish);
        v("_paint", _paint);
        v("_skins", _skins);
        v("_order", _order);
        v("_flags", _flags);
        v("_paints", _paints);
        v("_grid", _grid);
        v("_paintById", _paintById);
        v("_counters", _counters);
        v("_token", _token);
        v("_lastVisit", _lastVisit);
        v.NotSerialized("cache", cache);
    }
};

struct Wallet {
    static constexpr std::string_view kRecordType = "Wallet_DAO";
    static constexpr std::uint16_t kLayoutVersion = 1;
    std::int32_t _money = 0;
    std::vector<std::int32_t> _cars;
    std::string _name;
    template <class V>
    void Fields(V& v)
    {
        v("_money", _money);
        v("_cars", _cars);
        v("_name", _name);
    }
};

// Hides only kRecordType; Fields and layout version 1 are inherited from Wallet, so the tag is the
// one difference.
struct OtherWallet : Wallet {   // the same fields under another type tag
    static constexpr std::string_view kRecordType = "OtherWallet_DAO";
};

// Keeps the inherited tag Wallet_DAO and differs from Wallet by version alone, 2 against 1.
struct NewerWallet : Wallet {   // the same fields at another layout version
    static constexpr std::uint16_t kLayoutVersion = 2;
};

struct Tree {   // recursive, so only the depth limit bounds it
    static constexpr std::string_view kRecordType = "Tree";
    static constexpr std::uint16_t kLayoutVersion = 1;
    // A vector of the still incomplete Tree is allowed as a member, and an empty one ends the
    // recursion.
    std::vector<Tree> children;
    template <class V>
    void Fields(V& v) { v("children", children); }
};
