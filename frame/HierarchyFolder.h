// A folder object for building scenes: at run time it hands its children to its own parent (or, with
// moveToRoot, to the scene root, detaching itself first), so the run-time hierarchy stays flat.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"

class HierarchyFolder : public Component {
public:
    bool moveToRoot = false;
    std::string optionalSeparatorName;
    int siblingIndex = 0;

    // Scene-building operations: Unfold hands the children out with consecutive sibling indexes after the
    // folder's own; Fold takes them back and restores the folder's name and parent.
    void Unfold();
    void Fold();

protected:
    void Start() override;

private:
    void CollectChildren();

    std::vector<Ref<GameObject>> children;
    Ref<GameObject> grandparent;
    std::string oldName;
};
