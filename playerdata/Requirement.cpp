/*
 * Stores a requirement's car, kind and threshold, and answers false to both tests unless a derived
 * kind overrides them.
 */
#include "playerdata/Requirement.h"

#include "frame/remote_config/EnumMemberName.h"

Requirement::Requirement(CarID car, RequirementType type, int value) : carID(car), requirementType(type), valueToFinish(value)
{
}

// A derived class that overrides only one overload hides the other from calls made through the
// derived type.
bool Requirement::CheckIfConditionIsFinished(int) const { return false; }
bool Requirement::CheckIfConditionIsFinished(float) const { return false; }

CarID Requirement::ParseCarID(std::string_view carIdText)
{
    return ParseMemberName<CarID>(carIdText).value_or(CarID::car_000);
}
