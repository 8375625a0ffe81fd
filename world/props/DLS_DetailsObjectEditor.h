// Marks a detail object for the editor's tools; it does nothing in the game.
#pragma once

#include "platform/component.h"

class DLS_DetailsObjectEditor : public Component {};
