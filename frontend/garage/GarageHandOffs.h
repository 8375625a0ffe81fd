// Where the garage screens hand the player on to screens and services outside the garage: the workshop on a
// car, the drive back to the open world, the enter_customization report and the re-render of a garage miniature.
#pragma once

#include <functional>
#include <string_view>

#include "playerdata/CarID.h"

class UIWorkshopNew;

namespace GarageHandOffs {
// Hands the car's display car to the workshop screen and returns that screen, not shown yet; none when the car
// has no display car or the scene no workshop.
UIWorkshopNew* WorkshopOn(CarID car);
// Shows the workshop screen on the car.
void OpenWorkshop(CarID car);
// Re-enters the drive the garage was entered from.
void BackToGame();
// "enter_customization" with the car and where the workshop was entered from.
void ReportCustomizationEnter(CarID car, std::string_view placement);
// Set by the miniature renderer of the scene; while unset, pending re-renders wait for the next visit.
inline std::function<void(CarID)> refreshGarageMiniature;
}  // namespace GarageHandOffs
