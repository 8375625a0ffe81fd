// Keeps one copy of an object that must exist once: a later copy removes its object by the end of the frame in
// which it is made.
#pragma once

#include "frame/Singleton.h"

class Unique : public Singleton<Unique> {
protected:
    void Awake() override;
};
