// platform/game_object.h: a named object in a scene with a transform and components in add order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/component_cast.h"
#include "platform/scene.h"
#include "platform/transform.h"

class GameObject final : public Object {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    const std::string& name() const { return objectName; }
    void SetName(std::string name) { objectName = std::move(name); }
    bool activeSelf() const { return active; }
    // Kept up to date by SetActive and re-parenting: this object and every parent are active.
    bool activeInHierarchy() const { return activeInTree; }
    void SetActive(bool value);

    int layer() const { return layerIndex; }
    void SetLayer(int layer);   // children keep their own layer
    const std::string& tag() const { return tagText; }
    void SetTag(std::string tag) { tagText = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tagText == tag; }

    Transform& transform() { return transformPart; }
    const Transform& transform() const { return transformPart; }
    // A template (an object in no loaded scene) reports a scene with an empty name.
    Scene scene() const;
    Engine& engine() const { return *owner; }
    // The template this object was built from, empty when it was built by hand.
    const std::string& templateName() const { return fromTemplate; }
    bool isTemplate() const;

    // Adding to an inactive object is fine: its hooks wait until the object is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    // T may be an interface; the first match in add order. Components pending destruction still count.
    template <class T>
    T* GetComponent() const
    {
        for (const auto& component : components) {
            if (T* match = ComponentCast::To<T>(*component)) return match;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> found;
        for (const auto& component : components) {
            if (T* match = ComponentCast::To<T>(*component)) found.push_back(match);
        }
        return found;
    }
    // Self first, then depth-first in hierarchy order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        T* found = nullptr;
        VisitHierarchy(includeInactive, [&found](const GameObject& object) {
            found = object.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> found;
        VisitHierarchy(includeInactive, [&found](const GameObject& object) {
            for (T* match : object.GetComponents<T>()) found.push_back(match);
            return true;
        });
        return found;
    }
    // Walks from self upwards.
    template <class T>
    T* GetComponentInParent() const
    {
        for (const GameObject* object = this; object; object = object->Parent()) {
            if (T* match = object->GetComponent<T>()) return match;
        }
        return nullptr;
    }
    // Exact runtime type: a derived type does not match its base.
    template <class T>
    T* GetComponentExact() const
    {
        for (const auto& component : components) {
            if (ComponentCast::IsExactly<T>(*component)) return static_cast<T*>(component.get());
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& GetAllComponents() const { return components; }
    // Changes whenever a component is attached to or removed from this object.
    std::uint32_t componentVersion() const { return componentChanges; }
    // Every component of this object and its children that handles the message is called.
    void BroadcastMessage(std::string_view message);

    // Depth-first, self first; the visitor returns false to stop. Inactive subtrees are skipped unless asked.
    template <class Visitor>
    bool VisitHierarchy(bool includeInactive, Visitor&& visit) const
    {
        if (!includeInactive && !activeInHierarchy()) return true;
        if (!visit(*this)) return false;
        for (int i = 0; i < transformPart.childCount(); ++i) {
            if (!transformPart.GetChild(i)->gameObject().VisitHierarchy(includeInactive, visit)) return false;
        }
        return true;
    }

private:
    friend class Engine;
    friend class Transform;
    friend class SceneManager;
    void Attach(std::unique_ptr<Component> component);
    const GameObject* Parent() const;
    // Works the stored flag out again from the own flag and the parent's, and for the children below it.
    void RefreshActiveInHierarchy();

    // What culling and the frame passes read of every object comes first, together in one cache line.
    Engine* owner;
    int layerIndex = 0;
    std::uint32_t componentChanges = 0;
    bool active = true;
    bool activeInTree = true;
    bool underConstruction = false;   // created by a scene or template build that has not ended yet
    SceneData* sceneData = nullptr;   // the scene this object belongs to (set on every object of a tree)
    std::string objectName;
    std::string tagText = "Untagged";
    std::string fromTemplate;
    Transform transformPart;
    std::vector<std::unique_ptr<Component>> components;
};

template <class T>
T* Component::GetComponent() const
{
    return owner->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const
{
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const
{
    return owner->GetComponentInParent<T>();
}
