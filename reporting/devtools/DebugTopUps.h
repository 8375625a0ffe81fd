// The developer tools' top-ups of the player's figures, each clamped into [0, 999,999].
#pragma once

namespace DebugTopUps {
void AddMeters(double metres);
void AddSoftCurrency(long long amount);
}  // namespace DebugTopUps
