// Walks over the components of a type on an object and its children, in the order GetComponentsInChildren
// gives, without building a list: the spawner and the cars call it while a car comes into or leaves play.
#pragma once

#include "platform/game_object.h"

namespace TrafficHierarchy {

template <class T, class Visit>
void ForEachInChildren(const GameObject& root, bool includeInactive, Visit&& visit)
{
    root.VisitHierarchy(includeInactive, [&visit](const GameObject& object) {
        for (const auto& component : object.GetAllComponents()) {
            if (auto* match = dynamic_cast<T*>(component.get())) visit(*match);
        }
        return true;
    });
}

}   // namespace TrafficHierarchy
