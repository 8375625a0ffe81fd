/*
 * Out-of-line bodies of the helpers; the shuffle template in the header draws its indexes from the
 * generator held here.
 */
#include "frame/Utils.h"

#include "platform/device.h"

namespace DAREdovu::Utils {

std::string Utils::ConcatenateStrings(const std::vector<std::string>& strings)
{
    std::string joined;
    for (const std::string& part : strings) joined += part;
    return joined;
}

int Utils::GetSDKInt()
{
    return Device::ApiLevel();
}

SystemRandom& Utils::rng()
{
    static SystemRandom generator;
    return generator;
}

}  // namespace DAREdovu::Utils
