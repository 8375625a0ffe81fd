// The routes of the online-services app. Each service registers its own routes here (remote configuration
// and time with reachability now; online play later), so the server knows none of them by name. A path is
// matched exactly.
#pragma once

#include <cstddef>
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

// The longest body a request may carry to a route that takes none, or to no route at all.
inline constexpr std::size_t kNoBodyMaxBytes = 4 * 1024;

class ServiceRoutes {
public:
    struct Route {
        std::string method;
        std::string path;
        ServiceHandler handler;
        std::size_t maxBodyBytes = kNoBodyMaxBytes;   // a longer body is refused with 413 before it is read
    };

    void Add(std::string method, std::string path, ServiceHandler handler, std::size_t maxBodyBytes = kNoBodyMaxBytes)
    {
        routes.push_back({std::move(method), std::move(path), std::move(handler), maxBodyBytes});
    }
    // The route of a method and path; a HEAD request is answered by the GET route. None when there is no such.
    const Route* Find(const std::string& method, const std::string& path) const
    {
        const std::string& answering = method == "HEAD" ? kGet : method;
        for (const Route& route : routes) {
            if (route.method == answering && route.path == path) return &route;
        }
        return nullptr;
    }
    const std::vector<Route>& all() const { return routes; }

private:
    inline static const std::string kGet = "GET";
    std::vector<Route> routes;
};
