/*
 * Builds the retry log line; a delay of 15.0f is printed as 15, without decimals.
 */
#include "monetization/ads/BaseAdController.h"

#include <sstream>

std::string AdRetryLine(std::string_view controller, std::string_view unit, float delaySeconds)
{
    std::ostringstream line;
    line << "Enqueuing - <color=green>" << controller << '-' << unit << '-' << delaySeconds << "</color>";
    return line.str();
}
