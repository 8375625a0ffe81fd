// platform/type_registry.h: full type name → factory, for panel types and networked types. There is no free
// reflection: a type is known here only when content or a subsystem registers it.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/type_name.h"

class Component;
class GameObject;

class TypeRegistry {
public:
    using Factory = std::function<Component&(GameObject&)>;

    template <class T>
    void Register(std::string name = ::TypeName<T>());
    bool Has(std::string_view name) const { return factories.find(name) != factories.end(); }
    // Adds a component of the named type; nullptr when the name is not registered.
    Component* AddByName(GameObject& object, std::string_view name) const;
    int TypeId(std::string_view name) const;   // 0 when unknown

private:
    struct Entry { Factory factory; int id; };
    std::map<std::string, Entry, std::less<>> factories;
    int nextId = 1;
};
