/*
 * Counts frames down in Update and reloads the counter before throwing, since the throw leaves the
 * method.
 */
#include "reporting/devtools/CrashyliticsTester.h"

#include <stdexcept>

void CrashyliticsTester::Update()
{
    if (updatesBeforeException > 0) {
        --updatesBeforeException;
        return;
    }
    updatesBeforeException = 60;
    throw std::runtime_error("test exception please ignore");
}
