// platform/object.h: the base of every engine object and the weak handle `Ref<T>`.
//
// Every object owns a slot in a process-wide table of (object, generation). A Ref stores slot + generation, so
// it reads empty once the object is gone: a stale Ref never dangles, it tests false. Deferred destruction keeps
// the object (and its Refs) alive until the end of the frame; an immediate destroy empties them at once.
// Engine objects live on the main thread only.
#pragma once

#include <cassert>
#include <cstdint>
#include <type_traits>

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Stable, unique per process; the game uses it as a reservation id and as a tween id.
    int GetInstanceID() const { return instanceId; }
    std::uint32_t slot() const { return tableSlot; }
    std::uint32_t generation() const { return tableGeneration; }
    // Destroy was asked for and takes effect at the end of the frame.
    bool isPendingDestroy() const { return pendingDestroy; }

protected:
    Object();

private:
    friend class Engine;
    friend class ObjectLifetime;
    std::uint32_t tableSlot = 0;
    std::uint32_t tableGeneration = 0;
    int instanceId = 0;
    bool pendingDestroy = false;
};

namespace detail {
// One entry of the process-wide object table: slot 0 is "none"; a slot's generation grows each time its object
// goes, so an old Ref never matches the slot's next object.
struct ObjectSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
// Where the table's entries are, kept up to date by the table as it grows, so that resolving a Ref is inline.
struct ObjectSlotView {
    const ObjectSlot* slots = nullptr;
    std::uint32_t count = 0;
};
extern ObjectSlotView objectSlots;

inline Object* ResolveObject(std::uint32_t slot, std::uint32_t generation)
{
    if (slot == 0 || slot >= objectSlots.count) return nullptr;
    const ObjectSlot& entry = objectSlots.slots[slot];
    return entry.generation == generation ? entry.object : nullptr;
}
}  // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Assign(object); }
    Ref(T& object) { Assign(&object); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) { Assign(other.get()); }

    T* get() const
    {
        Object* object = detail::ResolveObject(slot, generation);
        if (!object) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(object);
        } else {
            return dynamic_cast<T*>(object);
        }
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const
    {
        T* object = get();
        assert(object && "use of an empty Ref");
        return object;
    }
    T& operator*() const { return *operator->(); }

    void reset() { slot = generation = 0; }
    // Identity: two Refs to one object are equal; every empty Ref equals nullptr (also a stale one).
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    void Assign(T* object)
    {
        if (!object) return;
        const Object* base = nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            base = object;
        } else {
            base = dynamic_cast<const Object*>(object);
        }
        if (!base) return;
        slot = base->slot();
        generation = base->generation();
    }
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
};
