// A second top-bar type for scenes.
#pragma once

#include "ui/navigation/NavTopBar.h"

class UITobBarFloatingScreen : public NavTopBar {};
