// platform/http/http_url.h: the addresses the HTTP client takes apart: where to connect, what to log, and where
// a redirect leads. Inside the HTTP client only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/http.h"

namespace http_detail {
struct HttpTarget {
    std::string origin;   // scheme://host[:port]
    std::string path;     // path and query, at least "/"
    bool secure = false;
};

// An http:// or https:// URL with a host, no user part and no blanks or control characters.
std::optional<HttpTarget> ParseHttpUrl(std::string_view url);
const char* MethodName(HttpMethod method);
// The URL without its query, which may carry credentials.
std::string LoggedUrl(std::string_view url);
// Where a Location header leads from `base`: an absolute http(s) URL, or nothing for any other address.
std::optional<std::string> ResolveRedirect(std::string_view base, std::string_view location);
}  // namespace http_detail
