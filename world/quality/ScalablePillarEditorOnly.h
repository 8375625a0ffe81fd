// A marker for the editor's set-up of scalable pillars; it does nothing in the game.
#pragma once

#include "platform/component.h"

class ScalablePillarEditorOnly : public Component {};
