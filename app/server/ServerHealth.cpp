/*
 * Serves the health page from a copy of the server's state: Update replaces the copy and the
 * route's handler builds its reply from it, with one mutex guarding both sides.
 */
#include "ServerHealth.h"

#include "ServiceRoutes.h"
#include "ServicesServer.h"
#include "platform/json.h"

ServerHealth::ServerHealth() = default;
ServerHealth::~ServerHealth() { Stop(); }

std::string ServerHealth::Start(int port)
{
    ServiceRoutes routes;
    routes.Add("GET", "/healthz", [this](const ServiceRequest&) {
        ServiceResponse response;
        response.body = Body();
        // Body takes the same mutex and std::mutex is not recursive, so this guard may be taken
        // only once Body has returned.
        const std::lock_guard lock(mutex);
        response.status = current.shuttingDown ? 503 : 200;
        return response;
    });
    server = std::make_unique<ServicesServer>(std::move(routes));
    return server->Start(port);
}

int ServerHealth::port() const { return server ? server->port() : 0; }

void ServerHealth::Update(const Snapshot& snapshot)
{
    const std::lock_guard lock(mutex);
    current = snapshot;
}

void ServerHealth::Stop()
{
    if (server) server->Stop();
}

std::string ServerHealth::Body() const
{
    const std::lock_guard lock(mutex);
    JsonValue body = JsonValue::MakeObject();
    body.Set("state", current.state);
    body.Set("players", static_cast<std::int64_t>(current.players));
    body.Set("code", current.code);
    body.Set("tick_ms_p99", current.tickMsP99);
    return body.Dump();
}
