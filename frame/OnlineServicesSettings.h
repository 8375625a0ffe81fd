// Where the game finds its online services: the base address of the online-services app, shared by the
// remote configuration and the internet-time service. The app sets it (from its command line) before the
// start-up services run; the default is the local services app on its default port.
#pragma once

#include <string>
#include <vector>

#include "platform/remote_config.h"

struct OnlineServicesSettings {
    static constexpr const char* kDefaultServicesUrl = "http://127.0.0.1:8787";

    std::string servicesUrl = kDefaultServicesUrl;   // no trailing slash needed
    double requestTimeoutSeconds = 10.0;             // every request to a service gives up after this

    // The two country-lookup endpoints, in the order they are asked; empty: those paths under servicesUrl.
    std::string ipLookupJsonUrl;
    std::string ipLookupMeUrl;

    std::string RemoteConfigUrl() const { return Base() + std::string(kRemoteConfigServicePath); }
    std::vector<std::string> IpLookupUrls() const
    {
        return {ipLookupJsonUrl.empty() ? Base() + "/json/" : ipLookupJsonUrl,
                ipLookupMeUrl.empty() ? Base() + "/me.json" : ipLookupMeUrl};
    }

private:
    std::string Base() const
    {
        std::string base = servicesUrl;
        while (!base.empty() && base.back() == '/') base.pop_back();
        return base;
    }
};
