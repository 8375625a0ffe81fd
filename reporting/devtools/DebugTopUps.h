// The developer tools' top-ups of the player's figures, each clamped into [0, 999,999] (the cheats screen's
// limits); the cheats screen, the debug options page and the full unlock all go through them.
#pragma once

namespace DebugTopUps {
void AddMeters(double metres);
void AddSoftCurrency(long long amount);
}  // namespace DebugTopUps
