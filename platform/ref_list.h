// platform/ref_list.h: membership lists of weak references, as the render and UI worlds keep their components.
#pragma once

#include <vector>

#include "platform/object.h"

template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& member)
{
    for (const Ref<T>& entry : list) {
        if (entry.get() == &member) return;
    }
    list.emplace_back(member);
}

// Removes the member and, on the way, every entry whose object is gone.
template <class T>
void RemoveFrom(std::vector<Ref<T>>& list, T& member)
{
    std::erase_if(list, [&member](const Ref<T>& entry) { return !entry || entry.get() == &member; });
}
