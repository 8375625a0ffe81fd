// Pieces every service of the app answers with: an error body and a fresh random token.
#pragma once

#include <string>

#include "ServiceRoutes.h"

// {"error": error} with the status.
ServiceResponse ServiceErrorAnswer(int status, const std::string& error);
// 64 hexadecimal digits from the system's random source: session, access and device tokens.
std::string RandomServiceToken();
