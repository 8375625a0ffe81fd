/*
 * Keeps named chronometers beside the event's parameters and, on OnThrow, writes each one's result
 * into the parameter of the same name.
 */
#include "reporting/analytics/FTUEMetricsChrono.h"

#include <algorithm>
#include <stdexcept>

#include "frame/GameHost.h"
#include "platform/engine.h"

namespace {
void FTUEMetricsMissing(const std::string& name)
{
    // Without an engine there is no log, and the unknown name is ignored silently.
    if (Engine* engine = GameHost::TryEngine()) engine->log().Error("No se ha encontrado el parametro " + name);
}
}  // namespace

void FTUEMetricsChrono::AddNewCasuistry(const std::string& name, MetricsChrono chrono)
{
    if (GetChrono(name)) throw std::invalid_argument("An item with the same key has already been added: " + name);
    metricData.emplace_back(name, std::move(chrono));
}

MetricsChrono* FTUEMetricsChrono::GetChrono(const std::string& name)
{
    const auto found = std::find_if(metricData.begin(), metricData.end(), [&name](const auto& entry) { return entry.first == name; });
    // The pointer goes stale once AddNewCasuistry grows the vector, so look it up again instead of
    // storing it.
    return found == metricData.end() ? nullptr : &found->second;
}

void FTUEMetricsChrono::StartChrono(const std::string& name)
{
    MetricsChrono* chrono = GetChrono(name);
    if (!chrono) {
        FTUEMetricsMissing(name);
        return;
    }
    chrono->timer.Start();
}

void FTUEMetricsChrono::StopChrono(const std::string& name)
{
    MetricsChrono* chrono = GetChrono(name);
    if (!chrono) {
        FTUEMetricsMissing(name);
        return;
    }
    chrono->timer.Stop();
}

void FTUEMetricsChrono::OnThrow()
{
    for (auto& [name, chrono] : metricData) {
        DicObject& entry = Entry(name);
        entry.Value = chrono.timer.GetElapsedTime();
        for (const MetricsChrono::CasuistrysData& data : chrono.casuistrys) {
            // The loop doesn't stop at the first match: if cases with overrides 3 and 7 both hold,
            // 7.0 is sent. An empty condition is skipped, as calling it would throw.
            if (data.casuistry && data.casuistry()) entry.Value = static_cast<float>(data.overrideValueTimer);
        }
    }
}
