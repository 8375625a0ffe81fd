// Marks an object that helps only while a screen is laid out by hand: the object turns itself off at start.
#pragma once

#include "platform/component.h"
#include "platform/game_object.h"

class DisableIfNotEditor : public Component {
protected:
    void Start() override { gameObject().SetActive(false); }
};
