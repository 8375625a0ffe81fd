/*
 * Passes the root, so a nested component keeps its whole hierarchy.
 */
#include "frame/Persistent.h"

void Persistent::Awake()
{
    engine().DontDestroyOnLoad(transform().root().gameObject());
}
