// Gives every visual-variant chooser below a tree the same variant.
#pragma once

#include "platform/component.h"
#include "world/props/PropVariant.h"

class TreeVariant : public Component {
public:
    PropVariant propVariant = PropVariant::none;

    // Every active chooser below shows `propVariant`, or all its meshes when it is `none`.
    void SetVariant();
};
