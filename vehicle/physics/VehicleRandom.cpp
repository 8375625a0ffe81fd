/*
 * Passes each request for a random number to one generator shared by all callers, so a draw by one
 * shifts what the others get next.
 */
#include "vehicle/physics/VehicleRandom.h"

#include "platform/random.h"

namespace {
RandomGenerator& Stream()
{
    // Built on first use from a fixed seed.
    static RandomGenerator stream(0x1E3779B9);
    return stream;
}
}  // namespace

void VehicleRandom::Seed(std::uint32_t seed)
{
    Stream().InitState(static_cast<int>(seed));
}

float VehicleRandom::Value()
{
    return Stream().value();
}

float VehicleRandom::Range(float min, float max)
{
    return Stream().Range(min, max);
}

int VehicleRandom::Range(int min, int maxExclusive)
{
    return Stream().Range(min, maxExclusive);
}

Vector3 VehicleRandom::InsideUnitSphere()
{
    return Stream().insideUnitSphere();
}
