// The final state: the internet time has arrived.
#pragma once

#include "frame/InternetState.h"

namespace ZUNO::Managers::InternetState {

class CompleteState : public InternetState {
public:
    std::optional<Routine> Execute() override { return std::nullopt; }
    void Enter() override;
};

}  // namespace ZUNO::Managers::InternetState
