// The HTTP server of the online-services app: binds 127.0.0.1 only, answers the registered routes on its own
// threads and 404 to anything else. Port 0 takes any free port; port() tells which.
#pragma once

#include <memory>
#include <string>

#include "ServiceRoutes.h"

class ServicesServer {
public:
    explicit ServicesServer(ServiceRoutes routes);
    ~ServicesServer();   // stops
    ServicesServer(const ServicesServer&) = delete;
    ServicesServer& operator=(const ServicesServer&) = delete;

    // Binds and starts answering; the error text when the port cannot be had.
    std::string Start(int port);
    void Stop();
    int port() const { return boundPort; }
    static constexpr const char* kHost = "127.0.0.1";

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
    int boundPort = 0;
};
