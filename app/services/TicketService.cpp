/*
 * Turns a signed-in player's matchmaking ticket into a game server's address by asking an Agones
 * allocation endpoint over HTTP. Create only checks and stores the ticket; each Housekeep call
 * then sends an allocation request for waiting tickets that have none under way, and Allocated
 * writes the reply into the ticket, where the client's polling through Get finds it. The mutex
 * guards the tickets, their requests and the allocation URL across these calls. SetAllocationUrl
 * has to come before the first Housekeep that finds a waiting ticket, since the URL is read there.
 */
#include "TicketService.h"

#include <random>

#include "GameServerFleet.h"
#include "ServiceAnswers.h"
#include "ServiceShape.h"
#include "ServicesSettings.h"
#include "SignInService.h"
#include "platform/json.h"

namespace {
// Serves as both the route's body limit and the parser's limit in Create, so the two stay in step.
constexpr std::size_t kTicketMaxBodyBytes = 16 * 1024;

// Returns null for a null or non-object parent, a missing key and a member of another type alike.
// Callers can therefore chain lookups and test for null once at the end.
const JsonValue* TicketServiceMember(const JsonValue* object, const char* key, JsonValue::Type type)
{
    if (!object || object->type() != JsonValue::Type::Object) return nullptr;
    const JsonValue* member = object->Find(key);
    return member && member->type() == type ? member : nullptr;
}

// "Checklist" as the client sends it, a list of one text, or a text.
std::optional<std::string> TicketServiceChecklist(const JsonValue* attributes)
{
    if (const JsonValue* text = TicketServiceMember(attributes, "Checklist", JsonValue::Type::String)) return text->AsString();
    const JsonValue* list = TicketServiceMember(attributes, "Checklist", JsonValue::Type::Array);
    if (!list || list->AsArray().size() != 1 || list->AsArray()[0].type() != JsonValue::Type::String) return std::nullopt;
    return list->AsArray()[0].AsString();
}
}  // namespace

TicketService::TicketService(const ServicesSettings& testSettings, SignInService& signIn, GameServerFleet& servers,
                             HttpClient& client)
    : settings(testSettings), auth(signIn), fleet(servers), http(client)
{
}

void TicketService::Register(ServiceRoutes& routes)
{
    routes.Add("POST", kPath, [this](const ServiceRequest& request) { return Create(request); }, kTicketMaxBodyBytes);
    routes.AddPattern("GET", kPattern, [this](const ServiceRequest& request) { return Get(request); });
    routes.AddPattern("DELETE", kPattern, [this](const ServiceRequest& request) { return Delete(request); });
}

void TicketService::SetAllocationUrl(std::string url)
{
    const std::lock_guard lock(mutex);
    allocationUrl = std::move(url);
}

// Cuts off kPath and the one character after it, leaving the id. The path must be at least that
// long, or substr throws, so this is for requests routed through kPattern.
std::string TicketService::TicketId(const ServiceRequest& request) const { return request.path.substr(std::string(kPath).size() + 1); }

ServiceResponse TicketService::Create(const ServiceRequest& request)
{
    const JsonValue section = settings.Section("online");
    // Asked before this class's mutex is taken, so the sign-in lock and the ticket lock are not
    // held together.
    const std::optional<std::string> player = auth.PlayerOf(request);
    if (!player) return ShapeResponse(section, "tickets", ServiceErrorAnswer(401, "sign in first"));
    const JsonParse parsed = JsonValue::Parse(request.body, {.maxBytes = kTicketMaxBodyBytes, .maxDepth = 16});
    // A body that does not parse becomes null here and falls through the member lookups to the
    // same 400 as a missing field.
    const JsonValue* body = parsed.value ? &*parsed.value : nullptr;
    const JsonValue* players = TicketServiceMember(body, "players", JsonValue::Type::Array);
    const JsonValue* queue = TicketServiceMember(body, "queueName", JsonValue::Type::String);
    if (!players || players->AsArray().size() != 1 || !queue || queue->AsString().empty())
        return ShapeResponse(section, "tickets", ServiceErrorAnswer(400, "a ticket has one player and a queueName"));
    const JsonValue& entry = players->AsArray()[0];
    const JsonValue* id = TicketServiceMember(&entry, "id", JsonValue::Type::String);
    const JsonValue* attributes = TicketServiceMember(&entry, "attributes", JsonValue::Type::Object);
    const JsonValue* qos = TicketServiceMember(&entry, "qosResults", JsonValue::Type::Array);
    const std::optional<std::string> checklist = TicketServiceChecklist(attributes);
    if (!id || !checklist || !qos || qos->AsArray().empty())
        return ShapeResponse(section, "tickets", ServiceErrorAnswer(400, "a player needs id, attributes.Checklist and qosResults"));
    // The check above guarantees a first entry. Only that entry's region is used; later ones are
    // ignored.
    const JsonValue* region = TicketServiceMember(&qos->AsArray()[0], "regionId", JsonValue::Type::String);
    if (!region) return ShapeResponse(section, "tickets", ServiceErrorAnswer(400, "qosResults[0].regionId is missing"));
    if (id->AsString() != *player)
        return ShapeResponse(section, "tickets", ServiceErrorAnswer(403, "a ticket is for the signed-in player alone"));

    Ticket ticket;
    ticket.playerId = *player;
    ticket.queue = queue->AsString();
    // An empty code marks a public ticket: "public" is stored as empty, while "AB12" stays "AB12".
    // Housekeep and Allocated both branch on this.
    ticket.code = *checklist == "public" ? std::string() : *checklist;
    ticket.region = region->AsString();
    ticket.created = Clock::now();
    std::random_device device;
    const std::lock_guard lock(mutex);
    // The counter, raised under the mutex, makes the id unique within this run; the random number
    // makes it harder to guess from another id.
    const std::string ticketId = "ticket-" + std::to_string(++count) + "-" + std::to_string(device());
    tickets.emplace(ticketId, std::move(ticket));
    JsonValue reply = JsonValue::MakeObject();
    reply.Set("id", ticketId);
    return ShapeResponse(section, "tickets", {.status = 200, .headers = {}, .body = reply.Dump()});
}

ServiceResponse TicketService::Get(const ServiceRequest& request)
{
    const JsonValue section = settings.Section("online");
    if (!auth.PlayerOf(request)) return ShapeResponse(section, "ticket", ServiceErrorAnswer(401, "sign in first"));
    const std::lock_guard lock(mutex);
    const auto found = tickets.find(TicketId(request));
    if (found == tickets.end()) return ShapeResponse(section, "ticket", ServiceErrorAnswer(404, "unknown ticket"));
    const Ticket& ticket = found->second;
    JsonValue body = JsonValue::MakeObject();
    // The status goes out as the enum's number, so renumbering the enum changes what clients read.
    body.Set("status", static_cast<std::int64_t>(ticket.status));
    body.Set("ip", ticket.ip);
    body.Set("port", static_cast<std::int64_t>(ticket.port));
    body.Set("matchId", ticket.matchId);
    body.Set("message", ticket.message);
    body.Set("type", "MultiplayAssignment");
    return ShapeResponse(section, "ticket", {.status = 200, .headers = {}, .body = body.Dump()});
}

ServiceResponse TicketService::Delete(const ServiceRequest& request)
{
    const JsonValue section = settings.Section("online");
    if (!auth.PlayerOf(request)) return ShapeResponse(section, "ticket", ServiceErrorAnswer(401, "sign in first"));
    const std::lock_guard lock(mutex);
    const std::string id = TicketId(request);
    if (tickets.erase(id) == 0) return ShapeResponse(section, "ticket", ServiceErrorAnswer(404, "unknown ticket"));
    // The stored request goes with its ticket. A reply that still arrives finds no ticket in
    // Allocated and is dropped.
    requests.erase(id);
    return {.status = 200, .headers = {}, .body = "{}"};
}

void TicketService::Housekeep()
{
    const std::lock_guard lock(mutex);
    for (auto& [id, ticket] : tickets) {
        // Settled tickets are left alone, and one with a request under way is not asked for twice.
        // The time limit below also waits for that reply, so a late allocation can still be used.
        if (ticket.status != InProgress || ticket.asking) continue;
        if (Clock::now() - ticket.created > std::chrono::duration<double>(kWaitSeconds)) {
            ticket.status = Timeout;
            ticket.message = "no server in time";
            continue;
        }
        JsonValue labels = JsonValue::MakeObject();
        labels.Set("queue", ticket.queue);
        labels.Set("region", ticket.region);
        // Left out for a public ticket, whose selector then holds queue and region alone.
        if (!ticket.code.empty()) labels.Set("code", ticket.code);
        JsonValue selector = JsonValue::MakeObject();
        selector.Set("matchLabels", std::move(labels));
        JsonValue spec = JsonValue::MakeObject();
        spec.Set("selectors", JsonValue(JsonValue::Array{selector}));
        JsonValue body = JsonValue::MakeObject();
        body.Set("apiVersion", "allocation.agones.dev/v1");
        body.Set("kind", "GameServerAllocation");
        body.Set("spec", std::move(spec));
        HttpRequest allocation;
        allocation.method = HttpMethod::Post;
        allocation.url = allocationUrl;
        allocation.body = body.Dump();
        allocation.timeoutSeconds = 5;
        // Set before sending, so the next round skips this ticket until Allocated clears it.
        ticket.asking = true;
        // The callback keeps its own copy, because id refers to the map's key and Delete may erase
        // that entry before the reply comes.
        const std::string ticketId = id;
        requests[id] = http.Send(std::move(allocation), [this, ticketId](const HttpResponse& reply) { Allocated(ticketId, reply); });
    }
}

void TicketService::Allocated(const std::string& id, const HttpResponse& reply)
{
    const std::lock_guard lock(mutex);
    const auto found = tickets.find(id);
    // The ticket was deleted while its request was under way.
    if (found == tickets.end()) return;
    Ticket& ticket = found->second;
    // Cleared ahead of every return below. Left set, it would make Housekeep pass over the ticket
    // for good, neither asking again nor timing it out.
    ticket.asking = false;
    const JsonParse parsed = JsonValue::Parse(reply.body, {.maxBytes = 64 * 1024, .maxDepth = 16});
    const JsonValue* status = parsed.value ? parsed.value->Find("status") : nullptr;
    const JsonValue* state = TicketServiceMember(status, "state", JsonValue::Type::String);
    if (!reply.ok() || !state) return;   // asked again on the next round, until the wait is over
    if (state->AsString() == "UnAllocated") {
        // The same refusal means different things. A ticket with code "AB12" fails, as no server
        // carries that code, while a public one ends as a timeout, as no server could be had.
        // Either way the ticket is settled and not asked for again.
        ticket.status = ticket.code.empty() ? Timeout : Failed;
        ticket.message = ticket.code.empty() ? "no server can start" : "no server has this code";
        return;
    }
    if (state->AsString() != "Allocated") return;
    const JsonValue* ports = TicketServiceMember(status, "ports", JsonValue::Type::Array);
    const JsonValue* address = TicketServiceMember(status, "address", JsonValue::Type::String);
    const JsonValue* name = TicketServiceMember(status, "gameServerName", JsonValue::Type::String);
    const JsonValue* port = ports && !ports->AsArray().empty() ? ports->AsArray()[0].Find("port") : nullptr;
    // An incomplete answer changes nothing but the asking flag, so the ticket stays in progress
    // and a later Housekeep asks again or times it out. Checking all the fields first keeps Get
    // from showing a half-filled assignment.
    if (!address || !name || !port || port->type() != JsonValue::Type::Int) return;
    fleet.Assign(name->AsString(), ticket.playerId);
    ticket.status = Found;
    ticket.ip = address->AsString();
    ticket.port = static_cast<int>(port->AsInt());
    // The game server's name doubles as the match id the client reads from Get.
    ticket.matchId = name->AsString();
}
