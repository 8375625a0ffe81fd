/*
 * The answer is fixed at compile time by TORVANE_DEVELOPER_FLAVOUR.
 */
#include "frame/BuildFlavour.h"

bool IsDeveloperBuild()
{
#ifdef TORVANE_DEVELOPER_FLAVOUR
    return true;
#else
    return false;
#endif
}
