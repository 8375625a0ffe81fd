// The base of the internet-time machine's states. A state's routine runs on the utility component as the
// controller's current routine; it always waits at least one frame before it changes state, so a change of
// state never happens inside another one.
#pragma once

#include <cassert>
#include <memory>
#include <optional>

#include "platform/routine.h"

class InternetTimeUtility;

namespace ZUNO::Managers::InternetState {

class InternetStateController;

class InternetState {
public:
    virtual ~InternetState() = default;

    // The state's routine, or none for a state that waits for nothing.
    virtual std::optional<Routine> Execute() = 0;
    virtual void Exit();
    virtual void Enter();

    template <class T>
    static std::unique_ptr<T> Create(InternetTimeUtility& utility, InternetStateController& controller)
    {
        auto state = std::make_unique<T>();
        state->template SetInternetTimeUtilityReference<T>(utility);
        state->template SetInternetStateControllerReference<T>(controller);
        return state;
    }
    template <class T>
    T* SetInternetTimeUtilityReference(InternetTimeUtility& utility)
    {
        internetTimeUtility = &utility;
        return Cast<T>(this);
    }
    template <class T>
    T* SetInternetStateControllerReference(InternetStateController& controller)
    {
        internetStateController = &controller;
        return Cast<T>(this);
    }
    // None for none; asking for the wrong kind is a programming error.
    template <class T>
    static T* Cast(InternetState* state)
    {
        if (!state) return nullptr;
        T* typed = dynamic_cast<T*>(state);
        assert(typed && "internet state of another kind");
        return typed;
    }

    InternetTimeUtility* internetTimeUtility = nullptr;
    InternetStateController* internetStateController = nullptr;
};

}  // namespace ZUNO::Managers::InternetState
