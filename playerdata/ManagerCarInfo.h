// The car catalogue, as far as the old-version mirror of the saved records needs it today: the old numbering
// of the cars. The catalogue itself comes with its own work.
#pragma once

#include "frame/Singleton.h"
#include "playerdata/CarID.h"

class ManagerCarInfo : public ZUNO::Singleton<ManagerCarInfo> {
public:
    // The old version's numeric id of a car; -1 for none and for a car the old version never had a number for.
    static int CarId_RMK_to_Original_Int(CarID carID);
};
