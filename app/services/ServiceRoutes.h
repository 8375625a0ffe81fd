// The routes of the online-services app. Each service registers its own routes here (remote configuration
// and time with reachability now; online play later), so the server knows none of them by name.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct ServiceRequest {
    std::string method;                          // "GET", "HEAD", "POST"
    std::string path;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;

    const std::string* Header(std::string_view lowerCaseName) const
    {
        const auto found = headers.find(std::string(lowerCaseName));
        return found == headers.end() ? nullptr : &found->second;
    }
};

struct ServiceResponse {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string contentType = "application/json";
};

using ServiceHandler = std::function<ServiceResponse(const ServiceRequest&)>;

class ServiceRoutes {
public:
    struct Route {
        std::string method;
        std::string path;
        ServiceHandler handler;
    };

    void Add(std::string method, std::string path, ServiceHandler handler)
    {
        routes.push_back({std::move(method), std::move(path), std::move(handler)});
    }
    const std::vector<Route>& all() const { return routes; }

private:
    std::vector<Route> routes;
};
