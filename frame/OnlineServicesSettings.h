// Where the game finds its online services: the base address of the online-services app, shared by the
// remote configuration and the internet-time service. The app sets it (from its command line) before the
// start-up services run; the default is the local services app on its default port.
#pragma once

#include <string>

#include "platform/remote_config.h"

struct OnlineServicesSettings {
    static constexpr const char* kDefaultServicesUrl = "http://127.0.0.1:8787";

    std::string servicesUrl = kDefaultServicesUrl;   // no trailing slash needed
    double requestTimeoutSeconds = 10.0;             // every request to a service gives up after this

    std::string RemoteConfigUrl() const
    {
        std::string base = servicesUrl;
        while (!base.empty() && base.back() == '/') base.pop_back();
        return base + std::string(kRemoteConfigServicePath);
    }
};
