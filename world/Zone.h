// World zone flags; a mask of them records the zones a player has discovered.
#pragma once

enum class Zone { None = 0, Forest = 1, City = 2, Airport = 4, Garage = 8, garage_ = 16 };
