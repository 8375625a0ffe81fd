/*
 * Answers allocation requests out of the game server fleet, and feeds the servers' own lifecycle
 * calls back into that same fleet. Register binds both groups of routes to this object, so it must
 * outlive them. Allocate tries a server that can take players now, then one still starting, then a
 * new one; a new server becomes allocatable after its ready call has come in through Lifecycle and
 * the fleet has learned its port. The class keeps no state of its own: limits are read from the
 * settings on each request, and everything about servers lives in the fleet.
 */
#include "AllocationService.h"

#include "GameServerFleet.h"
#include "ServiceAnswers.h"
#include "ServiceShape.h"
#include "ServicesSettings.h"
#include "platform/json.h"

namespace {
constexpr std::size_t kAllocationMaxBodyBytes = 16 * 1024;

// A missing label and one that is not text both read as empty. Allocate takes an empty code as no
// code at all, while an empty queue or region is compared as it stands with what the server was
// started for.
std::string AllocationServiceLabel(const JsonValue& labels, const char* key)
{
    const JsonValue* value = labels.Find(key);
    return value && value->type() == JsonValue::Type::String ? value->AsString() : std::string();
}

// Every state goes out with HTTP 200, even when no server was found, so a client has to read
// status.state; the 400 answers are kept for malformed requests.
ServiceResponse AllocationServiceState(const std::string& state, const GameServerFleet::Placement* placement = nullptr)
{
    JsonValue status = JsonValue::MakeObject();
    status.Set("state", state);
    if (placement) {
        status.Set("gameServerName", placement->name);
        status.Set("address", placement->address);
        JsonValue port = JsonValue::MakeObject();
        port.Set("name", "default");
        port.Set("port", static_cast<std::int64_t>(placement->port));
        status.Set("ports", JsonValue(JsonValue::Array{port}));
    }
    JsonValue body = JsonValue::MakeObject();
    body.Set("apiVersion", "allocation.agones.dev/v1");
    body.Set("kind", "GameServerAllocation");
    body.Set("status", std::move(status));
    return {.status = 200, .headers = {}, .body = body.Dump()};
}

// "/sdk/<name>/…": the name.
std::string AllocationServiceServerName(const std::string& path)
{
    // For "/sdk/torvane-server-3/ready" begin is 5 and the next slash is at 21, so 16 characters
    // are taken: "torvane-server-3". The route patterns guarantee the prefix; substr would throw
    // on a path shorter than it.
    const std::size_t begin = std::string("/sdk/").size();
    return path.substr(begin, path.find('/', begin) - begin);
}
}  // namespace

void AllocationService::Register(ServiceRoutes& routes)
{
    routes.Add("POST", kPath, [this](const ServiceRequest& request) { return Allocate(request); }, kAllocationMaxBodyBytes);
    // The lambda copies the pointer and not the text, which works because string literals live as
    // long as the program.
    for (const char* call : {"ready", "health", "shutdown"})
        routes.AddPattern("POST", std::string("/sdk/*/") + call,
                          [this, call](const ServiceRequest& request) { return Lifecycle(request, call); });
    routes.AddPattern("PUT", "/sdk/*/metadata/label",
                      [this](const ServiceRequest& request) { return Lifecycle(request, "label"); });
    routes.AddPattern("GET", "/sdk/*/assigned/*",
                      [this](const ServiceRequest& request) { return Lifecycle(request, "assigned"); });
}

// A missing, negative or non-integer value gives the fallback, but 0 is accepted: max_servers 0
// stops new servers from starting, and max_players 0 makes WithRoom find none.
std::size_t AllocationService::Setting(const char* key, std::size_t fallback) const
{
    const JsonValue section = settings.Section("online");
    const JsonValue* value = section.Find(key);
    return value && value->type() == JsonValue::Type::Int && value->AsInt() >= 0 ? static_cast<std::size_t>(value->AsInt())
                                                                                   : fallback;
}

ServiceResponse AllocationService::Allocate(const ServiceRequest& request)
{
    const JsonValue section = settings.Section("online");
    // A body that does not parse leaves spec null, so it ends in the same 400 as a missing
    // selector list.
    const JsonParse parsed = JsonValue::Parse(request.body, {.maxBytes = kAllocationMaxBodyBytes, .maxDepth = 16});
    const JsonValue* spec = parsed.value ? parsed.value->Find("spec") : nullptr;
    const JsonValue* selectors = spec ? spec->Find("selectors") : nullptr;
    if (!selectors || selectors->type() != JsonValue::Type::Array || selectors->AsArray().empty())
        return ShapeResponse(section, "allocation", ServiceErrorAnswer(400, "spec.selectors must be a list of one or more"));
    // Only the first selector counts; further ones are ignored.
    const JsonValue* labels = selectors->AsArray().front().Find("matchLabels");
    if (!labels || labels->type() != JsonValue::Type::Object)
        return ShapeResponse(section, "allocation", ServiceErrorAnswer(400, "a selector needs matchLabels"));
    const std::string queue = AllocationServiceLabel(*labels, "queue");
    const std::string region = AllocationServiceLabel(*labels, "region");
    const std::string code = AllocationServiceLabel(*labels, "code");
    // A room code decides alone: queue and region are not looked at, and no server is started for
    // a code that nobody has, since a new server would not carry it.
    if (!code.empty()) {
        const std::optional<GameServerFleet::Placement> coded = fleet.WithCode(code);
        return ShapeResponse(section, "allocation", coded ? AllocationServiceState("Allocated", &*coded) : AllocationServiceState("UnAllocated"));
    }
    // The answer reserves nothing here. WithRoom counts the players recorded through
    // GameServerFleet::Assign, which this method does not call.
    if (const auto room = fleet.WithRoom(queue, region, Setting("max_players", kDefaultMaxPlayers)))
        return ShapeResponse(section, "allocation", AllocationServiceState("Allocated", &*room));
    // Starting is asked first, so a client that repeats its request while a server comes up gets
    // Contention again and does not launch another one.
    if (fleet.Starting(queue, region) || fleet.Start(queue, region, Setting("max_servers", kDefaultMaxServers)))
        return ShapeResponse(section, "allocation", AllocationServiceState("Contention"));
    return ShapeResponse(section, "allocation", AllocationServiceState("UnAllocated"));
}

ServiceResponse AllocationService::Lifecycle(const ServiceRequest& request, const std::string& call)
{
    const std::string name = AllocationServiceServerName(request.path);
    // Stays false for a name the fleet does not know, which becomes the 404 at the end.
    bool known = false;
    if (call == "ready") known = fleet.Ready(name);
    else if (call == "health") known = fleet.Health(name);
    else if (call == "shutdown") known = fleet.Shutdown(name);
    else if (call == "assigned") return {.status = fleet.IsAssigned(name, request.path.substr(request.path.rfind('/') + 1)) ? 200 : 404, .headers = {}, .body = "{}"};
    else if (call == "label") {
        // A label body that does not parse leaves both pointers null and gets the same 400 as one
        // with a missing or non-text field.
        const JsonParse parsed = JsonValue::Parse(request.body, {.maxBytes = 4096, .maxDepth = 4});
        const JsonValue* key = parsed.value ? parsed.value->Find("key") : nullptr;
        const JsonValue* value = parsed.value ? parsed.value->Find("value") : nullptr;
        if (!key || !value || key->type() != JsonValue::Type::String || value->type() != JsonValue::Type::String)
            return ServiceErrorAnswer(400, "a label is {\"key\": text, \"value\": text}");
        known = fleet.SetLabel(name, key->AsString(), value->AsString());
    }
    return known ? ServiceResponse{.status = 200, .headers = {}, .body = "{}"} : ServiceErrorAnswer(404, "unknown server");
}
