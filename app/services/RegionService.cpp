/*
 * Answers a fleet's region rows from a table that is built anew from the settings at each request,
 * so an edit counts at once. Regions checks the sign-in first, then cuts the fleet id out of the
 * path and looks it up. Each of its answers, errors included, passes through ShapeResponse, so the
 * test settings can alter any of them.
 */
#include "RegionService.h"

#include "ServiceShape.h"
#include "ServicesSettings.h"
#include "SignInService.h"
#include "platform/json.h"

void RegionService::Register(ServiceRoutes& routes)
{
    routes.AddPattern("GET", kPattern, [this](const ServiceRequest& request) { return Regions(request); });
}

JsonValue RegionService::Table(const JsonValue& section)
{
    // A configured table replaces the built-in one whole: the default fleet is then unknown unless
    // it is listed too.
    if (const JsonValue* regions = section.Find("regions"); regions && regions->type() == JsonValue::Type::Object)
        return *regions;
    JsonValue row = JsonValue::MakeObject();
    row.Set("MultiplayRegionId", kDefaultRegionId);
    row.Set("MultiplayRegionName", "europe-west1");
    row.Set("QoSRegionId", kDefaultQoSRegionId);
    JsonValue table = JsonValue::MakeObject();
    table.Set(kDefaultFleetId, JsonValue(JsonValue::Array{row}));
    return table;
}

ServiceResponse RegionService::Regions(const ServiceRequest& request)
{
    const JsonValue section = settings.Section("online");
    if (!auth.PlayerOf(request))
        return ShapeResponse(section, "qos-regions", {.status = 401, .headers = {}, .body = R"({"error":"sign in first"})"});
    const std::string prefix = "/v1/fleets/";
    // Relies on the route's pattern having matched, else the subtraction could wrap. For
    // "/v1/fleets/abc/qos-regions", 26 characters less 11 and 12 leave the 3 of "abc".
    const std::string fleet = request.path.substr(prefix.size(), request.path.size() - prefix.size() - std::string("/qos-regions").size());
    const JsonValue table = Table(section);
    const JsonValue* rows = table.Find(fleet);
    if (!rows || rows->type() != JsonValue::Type::Array)
        return ShapeResponse(section, "qos-regions", {.status = 404, .headers = {}, .body = R"({"error":"unknown fleet"})"});
    return ShapeResponse(section, "qos-regions", {.status = 200, .headers = {}, .body = rows->Dump()});
}
