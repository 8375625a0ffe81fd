// The nine reporters the analytics hub creates once and drives, in the order they are listed.
#pragma once

#include <memory>
#include <vector>

#include "reporting/analytics/AnalyticsExtension.h"

std::vector<std::unique_ptr<AnalyticsExtension>> CreateAnalyticsExtensions();
