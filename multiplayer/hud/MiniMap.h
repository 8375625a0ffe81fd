// The online match's minimap: the object whose transform it follows (held by object, so a car that goes reads
// as none). Drawing it comes with the online interface work.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class MiniMap : public Component {
public:
    Ref<GameObject> target;
};
