// platform/online_services.h: the online services' initialiser. The purchase store waits for it at start-up and
// the online play starts it before signing the player in. Initialising is asynchronous: the answer arrives on
// the main thread between frames, never inside the call that asked. The local stand-in has nothing to reach and
// is initialised at the next drain; with a services app the services are up once the app answers.
#pragma once

#include <functional>
#include <memory>
#include <string>

class HttpClient;
class MainThreadQueue;

enum class OnlineServicesState { Uninitialized = 0, Initializing = 1, Initialized = 2 };

class OnlineServices {
public:
    // An empty error: the services are initialised.
    using InitializeDone = std::function<void(const std::string& error)>;

    virtual ~OnlineServices() = default;
    virtual OnlineServicesState State() const = 0;
    // Every caller hears the answer; a call once initialised is answered at the next drain. A failed start
    // goes back to Uninitialized, so a later call tries again.
    virtual void Initialize(InitializeDone done) = 0;
};

std::unique_ptr<OnlineServices> MakeLocalOnlineServices(MainThreadQueue& mainThread);
// Initialised once the services app at servicesUrl answers a HEAD of its "/time" route within the time-out.
std::unique_ptr<OnlineServices> MakeHttpOnlineServices(HttpClient& http, MainThreadQueue& mainThread,
                                                       std::string servicesUrl, double timeoutSeconds);
