// A test setting's shape for one endpoint's answer: {"status": N} answers with that status, {"body": "…"} sends
// that text instead, {"hang_seconds": S} holds the body back for S seconds (at most an hour).
#pragma once

#include "ServiceRoutes.h"

class JsonValue;

// The response as the section's endpoint entry shapes it; unchanged when the section has none.
ServiceResponse ShapeResponse(const JsonValue& section, const char* endpoint, ServiceResponse response);
