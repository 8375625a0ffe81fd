// A popup type for scenes; no code opens it.
#pragma once

#include "ui/navigation/NavPopUp.h"

class UIExitPopUp : public NavPopUp {};
