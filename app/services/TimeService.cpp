#include "TimeService.h"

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
    response.headers.emplace_back("date", now().Format("ddd, dd MMM yyyy HH:mm:ss 'GMT'"));
    return response;
}

ServiceResponse TimeService::Reachability(const ServiceRequest&)
{
    return ServiceResponse{204, {}, {}, "text/plain"};
}
