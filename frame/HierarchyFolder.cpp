/*
 * Flattens a folder's children into the hierarchy at run time, and does or undoes the same by hand
 * through Unfold and Fold, which share the collected child list.
 */
#include "frame/HierarchyFolder.h"

void HierarchyFolder::CollectChildren()
{
    children.clear();
    Transform& own = transform();
    for (int i = 0; i < own.childCount(); ++i) children.emplace_back(own.GetChild(i)->gameObject());
}

void HierarchyFolder::Start()
{
    // Collected before anything moves, since reparenting changes the child count and indexes the
    // collecting loop runs on.
    CollectChildren();
    Transform* parent = transform().parent();
    if (moveToRoot) {
        transform().SetParent(nullptr);
        parent = nullptr;
    }
    for (const Ref<GameObject>& child : children) {
        if (child) child->transform().SetParent(parent);
    }
}

void HierarchyFolder::Unfold()
{
    oldName = gameObject().name();
    if (!optionalSeparatorName.empty()) gameObject().SetName(optionalSeparatorName);
    CollectChildren();
    Transform* parent = transform().parent();
    grandparent = parent ? &parent->gameObject() : nullptr;
    if (moveToRoot) {
        transform().SetParent(nullptr);
        parent = nullptr;
    }
    // Read after a possible detach, so with moveToRoot it counts among the root objects. Folder
    // index 2 gives its children 3, 4, 5.
    siblingIndex = transform().GetSiblingIndex();
    int next = siblingIndex + 1;
    for (const Ref<GameObject>& child : children) {
        if (!child) continue;
        child->transform().SetParent(parent);
        child->transform().SetSiblingIndex(next++);
    }
}

void HierarchyFolder::Fold()
{
    if (!oldName.empty()) gameObject().SetName(oldName);
    transform().SetParent(grandparent ? &grandparent->transform() : nullptr);
    for (const Ref<GameObject>& child : children) {
        if (child) child->transform().SetParent(&transform());
    }
}
