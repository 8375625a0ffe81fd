// The driving scene's state, on its own so that listeners of the driver's state change need not see the driver.
#pragma once

enum class ActionPhaseGameState { PlayMode = 0, ChallengeMode = 1, Paused = 2 };
