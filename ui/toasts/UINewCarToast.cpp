/*
 * Passes its car to the claim routine shared with UIProgressToast.
 */
#include "ui/toasts/UINewCarToast.h"

#include "ui/toasts/UIProgressToast.h"

void UINewCarToast::GoToGarage() { UIProgressToast::ClaimCar(carID); }
