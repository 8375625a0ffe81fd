// An off-road tree's references to its variant holder and to the variant chooser of its far model.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class TreeVariant;
class PropVariantBehaviour;

class OffroadTree : public Component {
public:
    Ref<TreeVariant> treeVariant;
    Ref<PropVariantBehaviour> lod3Variant;
};
