// Objects for the editor only: the game switches them off as soon as they are made.
#pragma once

#include "platform/component.h"

class EditorOnly : public Component {
protected:
    void Awake() override;
};
