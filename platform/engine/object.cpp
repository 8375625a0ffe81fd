/*
 * Gives every live Object a slot in one table, together with the slot's generation at that time.
 * Slots are reused after destruction, and the generation tells the new occupant from the old one.
 */
#include "platform/object.h"

#include <vector>

detail::ObjectSlotView detail::objectSlots;

namespace {
using Slot = detail::ObjectSlot;

// The process-wide table behind Ref.
struct ObjectTable {
    // Starts with one entry that no object receives, so the first object gets slot 1.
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
        // Growing the vector may move its storage, so the published pointer and size are renewed
        // each time.
        detail::objectSlots = {table.slots.data(), static_cast<std::uint32_t>(table.slots.size())};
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
    // An object's recorded generation no longer matches once its slot is released, even after
    // another object moves in.
    ++slot.generation;
    table.freeSlots.push_back(tableSlot);
}

