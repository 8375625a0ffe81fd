// The online match's minimap: the transform it follows. Drawing it comes with the online interface work.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class Transform;

class MiniMap : public Component {
public:
    Ref<Transform> target;
};
