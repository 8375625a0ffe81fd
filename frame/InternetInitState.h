// The states of the internet-time machine.
#pragma once

namespace ZUNO::Managers::InternetState {

enum class InternetInitState { Initializing = 0, TryAgain = 1, Completed = 2 };

}  // namespace ZUNO::Managers::InternetState
