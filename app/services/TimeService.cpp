/*
 * Answers the time and reachability routes with empty bodies; the date travels in a header, and
 * the day offset is looked up again for each request.
 */
#include "TimeService.h"

#include <cmath>

#include "ServicesSettings.h"

void TimeService::Register(ServiceRoutes& routes)
{
    // The server answers HEAD through the GET route, without the body.
    routes.Add("GET", kTimePath, [this](const ServiceRequest& request) { return Time(request); });
    routes.Add("GET", kReachabilityPath, &TimeService::Reachability);
}

ServiceResponse TimeService::Time(const ServiceRequest&) const
{
    ServiceResponse response;
    response.status = 200;
    const DateTime date = now().AddDays(DayOffset());
    response.headers.emplace_back("date", date.Format("ddd, dd MMM yyyy HH:mm:ss 'GMT'"));
    return response;
}

ServiceResponse TimeService::Reachability(const ServiceRequest&)
{
    return ServiceResponse{204, {}, {}, "text/plain"};
}

int TimeService::DayOffset() const
{
    // The settings pointer may be null, as the constructor's default leaves it; the date is then
    // not moved.
    if (!settings) return 0;
    const JsonValue section = settings->Section(kSettingsSection);
    const JsonValue* offset = section.type() == JsonValue::Type::Object ? section.Find("day_offset") : nullptr;
    if (!offset || !offset->IsNumber()) return 0;
    const double days = offset->AsDouble();
    // NaN fails the first test because it never equals itself, and infinity fails the second, so
    // the cast always fits; -1.0 passes and gives -1.
    if (days != std::trunc(days) || std::fabs(days) > kMaxDayOffset) return 0;
    return static_cast<int>(days);
}
