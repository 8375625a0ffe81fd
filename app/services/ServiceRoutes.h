// The routes of the online-services app. Each service registers its own routes here (remote configuration,
// time with reachability and the asset packs now; online play later), so the server knows none of them by name.
// A path is matched exactly, by the folder it is in, or by a pattern whose "*" segments stand for any one
// non-empty segment ("/online/v1/tickets/*").
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct ServiceRequest {
    std::string method;                          // "GET", "HEAD", "POST", "PUT", "DELETE"
    std::string path;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
    std::string query{};                         // what follows the "?" of the target, as sent

    // The value of the first "name=value" pair of the query, as sent; none when the name is absent.
    std::optional<std::string> QueryValue(std::string_view name) const
    {
        std::string_view rest = query;
        while (!rest.empty()) {
            const std::size_t end = rest.find('&');
            const std::string_view pair = rest.substr(0, end);
            const std::size_t equals = pair.find('=');
            if (pair.substr(0, equals) == name) {
                return std::string(equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1));
            }
            if (end == std::string_view::npos) break;
            rest.remove_prefix(end + 1);
        }
        return std::nullopt;
    }

    const std::string* Header(std::string_view lowerCaseName) const
    {
        const auto found = headers.find(std::string(lowerCaseName));
        return found == headers.end() ? nullptr : &found->second;
    }
};

// A body too large to hold, sent piece by piece as the client takes it, at a pace the body sets. The server
// asks it on its own thread only.
class ResponseStream {
public:
    using Clock = std::chrono::steady_clock;
    struct Step {
        bool close = false;                 // drop the connection now, the body unfinished
        Clock::time_point askAgain{};       // nothing given: when to ask again
    };
    virtual ~ResponseStream() = default;
    virtual std::uint64_t length() const = 0;   // sent as Content-Length
    // Appends the next bytes (at most `most`) to `out` when they may go now.
    virtual Step Next(Clock::time_point now, std::size_t most, std::string& out) = 0;
};

class DeferredAnswer;

struct ServiceResponse {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string contentType = "application/json";
    std::shared_ptr<ResponseStream> stream{};   // set: the body comes from here, not from `body`
    std::shared_ptr<DeferredAnswer> deferred{};   // set: the answer is this one's, once it is ready (a long poll)
};

// An answer that is not ready when its handler returns: the server asks it on its own thread, every few tens
// of milliseconds, until it gives one, reading nothing more from the connection meanwhile. Dropped unasked when
// the client goes away first.
class DeferredAnswer {
public:
    virtual ~DeferredAnswer() = default;
    virtual std::optional<ServiceResponse> Ready(ResponseStream::Clock::time_point now) = 0;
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
        bool folder = false;                          // path is a folder: it matches every path under it
        bool pattern = false;                         // path has "*" segments
    };

    void Add(std::string method, std::string path, ServiceHandler handler, std::size_t maxBodyBytes = kNoBodyMaxBytes)
    {
        routes.push_back({std::move(method), std::move(path), std::move(handler), maxBodyBytes});
    }
    // A route for every path under a folder ("/packs/"): the handler reads the rest of the path itself.
    void AddFolder(std::string method, std::string folder, ServiceHandler handler)
    {
        routes.push_back({std::move(method), std::move(folder), std::move(handler), kNoBodyMaxBytes, true});
    }
    // A route for the paths of a pattern ("/sdk/*/ready"): the handler reads the segments itself.
    void AddPattern(std::string method, std::string pattern, ServiceHandler handler, std::size_t maxBodyBytes = kNoBodyMaxBytes)
    {
        routes.push_back({std::move(method), std::move(pattern), std::move(handler), maxBodyBytes, false, true});
    }
    // Whether a path fits a pattern segment by segment.
    static bool Matches(std::string_view pattern, std::string_view path)
    {
        while (true) {
            const std::size_t patternEnd = pattern.find('/');
            const std::size_t pathEnd = path.find('/');
            const std::string_view want = pattern.substr(0, patternEnd);
            const std::string_view have = path.substr(0, pathEnd);
            if (want == "*" ? have.empty() : want != have) return false;
            if (patternEnd == std::string_view::npos || pathEnd == std::string_view::npos)
                return patternEnd == std::string_view::npos && pathEnd == std::string_view::npos;
            pattern.remove_prefix(patternEnd + 1);
            path.remove_prefix(pathEnd + 1);
        }
    }
    // The route of a method and path, an exact one before a pattern, a pattern before a folder; a HEAD request is answered by the GET route.
    // None when there is no such.
    const Route* Find(const std::string& method, const std::string& path) const
    {
        const std::string& answering = method == "HEAD" ? kGet : method;
        const Route* folder = nullptr;
        const Route* pattern = nullptr;
        for (const Route& route : routes) {
            if (route.method != answering) continue;
            if (!route.folder && !route.pattern && route.path == path) return &route;
            if (route.pattern && !pattern && Matches(route.path, path)) pattern = &route;
            if (route.folder && !folder && path.size() > route.path.size() && path.starts_with(route.path)) folder = &route;
        }
        return pattern ? pattern : folder;
    }
    const std::vector<Route>& all() const { return routes; }

private:
    inline static const std::string kGet = "GET";
    std::vector<Route> routes;
};
