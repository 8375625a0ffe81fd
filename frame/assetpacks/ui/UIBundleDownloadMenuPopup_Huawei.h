// The settings' download offer of another store's build: a popup with nothing beyond the popup base.
#pragma once

#include "ui/navigation/NavPopUp.h"

class UIBundleDownloadMenuPopup_Huawei : public NavPopUp {};
