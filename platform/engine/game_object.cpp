/*
 * Keeps a game object's own on/off flag in step with its effective state in the tree, owns its
 * components and passes messages to them. A switch first settles the effective state of the
 * branch, and only then does the engine run the hooks. A new component is likewise linked and
 * stored before the engine hears of it.
 */
#include "platform/game_object.h"

#include "platform/component_cast.h"
#include "platform/engine.h"
#include "platform/rect_transform.h"

GameObject::GameObject(Engine& engine, std::string name)
    : owner(&engine), objectName(std::move(name)), transformPart(*this)
{
}

GameObject::~GameObject()
{
    // Children first, then the components, newest first: a component may still read older siblings.
    transformPart.children.clear();
    while (!components.empty()) components.pop_back();
}

void GameObject::SetActive(bool value)
{
    if (active == value) return;
    const bool wasActive = activeInTree;
    active = value;
    RefreshActiveInHierarchy();
    // Under an inactive parent the own flag changes but the effective state does not, so no hook
    // is due.
    if (wasActive == activeInTree) return;
    transformPart.NoteLayoutChange();
    owner->OnActiveInHierarchyChanged(*this, activeInTree);
}

// Effective state needs both the own flag and an active parent. The walk stops where the result
// stays the same, since the children depend only on it.
void GameObject::RefreshActiveInHierarchy()
{
    const GameObject* parent = Parent();
    const bool now = active && (!parent || parent->activeInTree);
    if (now == activeInTree) return;
    activeInTree = now;
    for (const auto& child : transformPart.children) child->RefreshActiveInHierarchy();
}

void GameObject::SetLayer(int layer)
{
    if (layer < 0 || layer >= LayerTable::kLayerCount || layer == layerIndex) return;
    layerIndex = layer;
    if (transform().watchedBelow() == 0) return;
    if (TransformWatcher* watcher = owner->transformWatcher()) watcher->LayerChanged(*this);
}

Scene GameObject::scene() const
{
    return sceneData ? sceneData->info : Scene{};
}

bool GameObject::isTemplate() const
{
    return sceneData && sceneData->isTemplateHolder;
}

// The receivers are listed first because a handler may add or destroy components; each is checked
// again just before its turn.
void GameObject::BroadcastMessage(std::string_view message)
{
    std::vector<Ref<Component>> receivers;
    VisitHierarchy(false, [&receivers](const GameObject& object) {
        for (const auto& component : object.components) receivers.emplace_back(component.get());
        return true;
    });
    for (const Ref<Component>& receiver : receivers) {
        if (receiver && receiver->isActiveAndEnabled()) receiver->OnMessage(message);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    component->owner = this;
    component->ownerTransform = &transformPart;
    component->ownerEngine = owner;
    component->ownerActive = &activeInTree;
    component->classKey = ComponentCast::KeyOf(typeid(*component));
    Component& attached = *component;
    components.push_back(std::move(component));
    ++componentChanges;
    if (ComponentCast::IsExactly<RectTransform>(attached)) transformPart.WatchLayout();
    transformPart.NoteLayoutChange();
    transformPart.ReportRendererChange();
    if (ComponentHooks::WatchesVisibility(attached)) {
        for (const auto& each : components) ComponentHooks::ObjectWatchesVisibility(*each);
    }
    // Comes last, since it may run Awake and OnEnable at once, and those may use the owner and the
    // sibling components.
    owner->OnComponentAttached(attached);
}

const GameObject* GameObject::Parent() const
{
    const Transform* parent = transformPart.parent();
    return parent ? &parent->gameObject() : nullptr;
}
