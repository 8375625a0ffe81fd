// A marker for the object that holds the scene's post-processing set-up; it does nothing in the game.
#pragma once

#include "platform/component.h"

class PostProcessControllerContainer : public Component {};
