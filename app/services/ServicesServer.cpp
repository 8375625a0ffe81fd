#include "ServicesServer.h"

#include <atomic>
#include <cctype>
#include <thread>

#include <sys/socket.h>

#include <httplib.h>

struct ServicesServer::Impl {
    ServiceRoutes routes;
    httplib::Server server;
    std::thread listener;
    std::atomic<bool> listenEnded{false};
};

namespace {
ServiceRequest ToServiceRequest(const httplib::Request& request)
{
    ServiceRequest converted;
    converted.method = request.method;
    converted.path = request.path;
    converted.body = request.body;
    for (const auto& [name, value] : request.headers) {
        std::string lower = name;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        converted.headers.emplace(std::move(lower), value);
    }
    return converted;
}

void Answer(const ServiceResponse& response, httplib::Response& reply)
{
    reply.status = response.status;
    for (const auto& [name, value] : response.headers) reply.set_header(name, value);
    if (!response.body.empty()) reply.set_content(response.body, response.contentType);
}
}  // namespace

ServicesServer::ServicesServer(ServiceRoutes routes) : impl(std::make_unique<Impl>())
{
    impl->routes = std::move(routes);
}

ServicesServer::~ServicesServer()
{
    Stop();
}

std::string ServicesServer::Start(int port)
{
    for (const ServiceRoutes::Route& route : impl->routes.all()) {
        const ServiceHandler handler = route.handler;
        const auto serve = [handler](const httplib::Request& request, httplib::Response& reply) {
            Answer(handler(ToServiceRequest(request)), reply);
        };
        if (route.method == "GET") impl->server.Get(route.path, serve);
        else if (route.method == "POST") impl->server.Post(route.path, serve);
        else if (route.method == "DELETE") impl->server.Delete(route.path, serve);
    }
    // The library's default also sets SO_REUSEPORT, which lets a second app share the port and take half of
    // the requests; a taken port must fail instead.
    impl->server.set_socket_options([](socket_t socket) {
        const int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    impl->server.set_error_handler([](const httplib::Request&, httplib::Response& reply) {
        if (reply.body.empty()) reply.set_content(R"({"error":"no such route"})", "application/json");
    });
    boundPort = port == 0 ? impl->server.bind_to_any_port(kHost) : (impl->server.bind_to_port(kHost, port) ? port : -1);
    if (boundPort <= 0) {
        boundPort = 0;
        return "cannot listen on " + std::string(kHost) + ":" + std::to_string(port);
    }
    impl->listenEnded = false;
    impl->listener = std::thread([this] {
        impl->server.listen_after_bind();
        impl->listenEnded = true;
    });
    // The library's stop() does nothing until its loop runs, so a Stop right after Start would leave the
    // listener running forever: wait for the loop (it starts at once; the wait is a few microseconds).
    while (!impl->server.is_running() && !impl->listenEnded) std::this_thread::yield();
    return {};
}

void ServicesServer::Stop()
{
    if (!impl->listener.joinable()) return;
    impl->server.stop();
    impl->listener.join();
}
