// Anonymous sign-in: POST /online/v1/sign-in with {} or a cached {"sessionToken"} answers {"playerId",
// "accessToken", "sessionToken", "expiresIn"}. A known session token signs the same player in again with a new
// access token; an unknown one starts a new player. Access tokens last the "online" section's token_seconds
// (3600 by default). Tokens are random, kept in memory alone and never logged. Safe from any thread.
#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "ServiceRoutes.h"

class ServicesSettings;

class SignInService {
public:
    static constexpr const char* kPath = "/online/v1/sign-in";
    static constexpr double kDefaultTokenSeconds = 3600;

    explicit SignInService(const ServicesSettings& testSettings) : settings(testSettings) {}

    void Register(ServiceRoutes& routes);
    ServiceResponse SignIn(const ServiceRequest& request);
    // The player of the request's "Authorization: Bearer <token>", while that token has not expired.
    std::optional<std::string> PlayerOf(const ServiceRequest& request);

private:
    using Clock = std::chrono::steady_clock;
    struct Access {
        std::string playerId;
        Clock::time_point expires;
    };

    const ServicesSettings& settings;
    std::mutex mutex;
    std::map<std::string, std::string> sessions;   // session token -> player id
    std::map<std::string, Access> accessTokens;
    std::uint64_t players = 0;
};
