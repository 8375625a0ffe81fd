/*
 * Stores parameters in a vector searched by name, so a replaced value keeps its original place in
 * the order.
 */
#include "reporting/analytics/FTUEEvent.h"

#include <algorithm>

void FTUEEvent::SetParam(const std::string& name, AnalyticsValue value)
{
    Entry(name).Value = std::move(value);
}

FTUEEvent::DicObject& FTUEEvent::Entry(const std::string& name)
{
    const auto found = std::find_if(analiticsValues.begin(), analiticsValues.end(),
                                    [&name](const auto& entry) { return entry.first == name; });
    if (found != analiticsValues.end()) return found->second;
    // The returned reference lasts only until the next name is added, since growth may move the
    // entries.
    return analiticsValues.emplace_back(name, DicObject{}).second;
}
