// A marker left on objects of older lighting set-ups; it does nothing in the game.
#pragma once

#include "platform/component.h"

class CarGlobalSwitcherHD : public Component {};
