#include "platform/object.h"

#include <vector>

namespace {
// The process-wide table behind Ref: slot 0 is "none". A slot's generation grows each time its object goes,
// so an old Ref never matches the slot's next object.
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct ObjectTable {
    std::vector<Slot> slots = std::vector<Slot>(1);
    std::vector<std::uint32_t> freeSlots;
    int nextInstanceId = 1;
};

ObjectTable& Table()
{
    static ObjectTable table;
    return table;
}
}  // namespace

Object::Object()
{
    ObjectTable& table = Table();
    if (table.freeSlots.empty()) {
        table.slots.emplace_back();
        tableSlot = static_cast<std::uint32_t>(table.slots.size() - 1);
    } else {
        tableSlot = table.freeSlots.back();
        table.freeSlots.pop_back();
    }
    Slot& slot = table.slots[tableSlot];
    slot.object = this;
    tableGeneration = slot.generation;
    instanceId = table.nextInstanceId++;
}

Object::~Object()
{
    ObjectTable& table = Table();
    Slot& slot = table.slots[tableSlot];
    slot.object = nullptr;
    ++slot.generation;
    table.freeSlots.push_back(tableSlot);
}

Object* detail::ResolveObject(std::uint32_t slot, std::uint32_t generation)
{
    if (slot == 0) return nullptr;
    const ObjectTable& table = Table();
    if (slot >= table.slots.size()) return nullptr;
    const Slot& entry = table.slots[slot];
    return entry.generation == generation ? entry.object : nullptr;
}
