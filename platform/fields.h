// platform/fields.h: one field declaration serves the record serialiser, the JSON mapping and any walk over a
// data class's fields. A data class lists its fields in declaration order, its base class's first:
//
//     template <class V> void Fields(V& v)
//     {
//         DAO::Fields(v);
//         v("_money", _money);
//         v("_cars", _cars);
//         v.NotSerialized("_dirty", _dirty);   // kept out of saves and JSON, still visible to a walk that asks
//     }
//
// Field types: bool, std::int32_t, std::int64_t, float, double, std::string, enums, data classes with Fields,
// std::vector and std::optional of these, std::map from a string, integer or enum key to these, and any type
// with a FieldAdapter (below). Visitors that only read a field never change it, so writers may walk a const
// object through const_cast.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Stores a type that the walkers do not know as one they do, e.g. a date-time as its 64-bit ticks:
//     template <> struct FieldAdapter<DateTime> {
//         using Stored = std::int64_t;
//         static Stored Store(const DateTime& value) { return value.ticks; }
//         static DateTime Load(const Stored& stored) { return DateTime{stored}; }
//     };
template <class T>
struct FieldAdapter;

namespace fields_detail {
struct Probe {
    template <class F>
    void operator()(std::string_view, F&) {}
    template <class F>
    void NotSerialized(std::string_view, F&) {}
};

template <class T> struct IsVector : std::false_type {};
template <class E, class A> struct IsVector<std::vector<E, A>> : std::true_type {};
template <class T> struct IsMap : std::false_type {};
template <class K, class V, class C, class A> struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

template <class>
inline constexpr bool kUnsupported = false;

template <class Fn, bool kConst>
struct Walker {
    Fn& fn;
    template <class F>
    void operator()(std::string_view name, F& field)
    {
        if constexpr (kConst) fn(name, std::as_const(field));
        else fn(name, field);
    }
    template <class F>
    void NotSerialized(std::string_view, F&) {}
};

struct Counter {
    std::size_t count = 0;
    template <class F>
    void operator()(std::string_view, F&) { ++count; }
    template <class F>
    void NotSerialized(std::string_view, F&) {}
};
}  // namespace fields_detail

template <class T>
concept HasFields = requires(T& record, fields_detail::Probe& probe) { record.Fields(probe); };

template <class T>
concept HasFieldAdapter = requires { typename FieldAdapter<T>::Stored; };

template <class T> inline constexpr bool kIsFieldVector = fields_detail::IsVector<T>::value;
template <class T> inline constexpr bool kIsFieldMap = fields_detail::IsMap<T>::value;
template <class T> inline constexpr bool kIsFieldOptional = fields_detail::IsOptional<T>::value;

// Calls fn(name, field) for every serialised field in declaration order, base-class fields first. fn must
// accept any field type (a generic lambda); a const record hands out const fields.
template <class T, class Fn>
    requires HasFields<std::remove_const_t<T>>
void ForEachField(T& record, Fn&& fn)
{
    using Record = std::remove_const_t<T>;
    fields_detail::Walker<std::remove_reference_t<Fn>, std::is_const_v<T>> walker{fn};
    const_cast<Record&>(record).Fields(walker);
}

template <HasFields T>
std::size_t SerializedFieldCount(const T& record)
{
    fields_detail::Counter counter;
    const_cast<T&>(record).Fields(counter);
    return counter.count;
}
