// platform/component_cast.h: finding the T inside a component without a dynamic_cast on every ask.
//
// Every component class gets a small integer key when its first object is attached to a game object (handed
// out in the order classes are first seen). For each type T that lookups ask for, a table indexed by that key
// remembers where the T sits inside an object of that class, or that there is none; a dynamic_cast works it
// out once per pair of class and T. Main thread only, like the objects themselves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/component.h"

class ComponentCast {
public:
    // The key of a component class.
    static std::uint32_t KeyOf(const std::type_info& type);
    template <class T>
    static std::uint32_t KeyOf()
    {
        static const std::uint32_t key = KeyOf(typeid(T));
        return key;
    }

    // The T of the attached component, null when it is none; T may be an interface.
    template <class T>
    static T* To(Component& component)
    {
        if constexpr (std::is_same_v<T, Component>) {
            return &component;
        } else if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
            return component.classKey == KeyOf<T>() ? static_cast<T*>(&component) : nullptr;
        } else {
            std::vector<std::ptrdiff_t>& offsets = Offsets<T>();
            const std::size_t key = component.classKey;
            if (key >= offsets.size()) offsets.resize(key + 1, kUnknown);
            std::ptrdiff_t& offset = offsets[key];
            if (offset == kUnknown) offset = OffsetOf<T>(component);
            if (offset == kNone) return nullptr;
            return reinterpret_cast<T*>(reinterpret_cast<char*>(&component) + offset);
        }
    }
    // Exactly class T, not a subclass of it.
    template <class T>
    static bool IsExactly(const Component& component)
    {
        return component.classKey == KeyOf<T>();
    }

private:
    static constexpr std::ptrdiff_t kUnknown = std::numeric_limits<std::ptrdiff_t>::min();
    static constexpr std::ptrdiff_t kNone = kUnknown + 1;

    template <class T>
    static std::vector<std::ptrdiff_t>& Offsets()
    {
        static std::vector<std::ptrdiff_t> offsets;
        return offsets;
    }
    template <class T>
    static std::ptrdiff_t OffsetOf(Component& component)
    {
        T* match = dynamic_cast<T*>(&component);
        if (!match) return kNone;
        return reinterpret_cast<char*>(match) - reinterpret_cast<char*>(&component);
    }
};
