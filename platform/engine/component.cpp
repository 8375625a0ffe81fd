#include "platform/component.h"

#include "platform/engine.h"

Component::~Component() = default;

Transform& Component::transform() const
{
    return owner->transform();
}

Engine& Component::engine() const
{
    return owner->engine();
}

const std::string& Component::name() const
{
    return owner->name();
}

void Component::SetEnabled(bool value)
{
    if (enabledFlag == value) return;
    enabledFlag = value;
    owner->engine().OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const
{
    return enabledFlag && enableDelivered && owner->activeInHierarchy();
}

std::string Component::TypeName() const
{
    return TypeNameOf(*this);
}

std::string Component::ToString() const
{
    return owner->name() + " (" + TypeName() + ")";
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    if (!owner->activeInHierarchy() || isPendingDestroy()) {
        engine().log().Error("Coroutine couldn't be started because the game object '" + owner->name() +
                             "' is inactive!");
        return {};
    }
    return engine().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle)
{
    engine().routines().Stop(handle);
}

void Component::StopAllRoutines()
{
    engine().routines().StopAll(*this);
}
