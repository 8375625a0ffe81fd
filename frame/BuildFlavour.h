// Whether this executable is a developer build. One build switch decides it (the CMake option
// TORVANE_DEVELOPER_BUILD, off by default): the game links exactly one of the two flavour libraries.
#pragma once

bool IsDeveloperBuild();
