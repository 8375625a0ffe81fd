// The popup the store shows when there is no connection.
#pragma once

#include "ui/navigation/NavPopUp.h"

class UINoInternet : public NavPopUp {};
