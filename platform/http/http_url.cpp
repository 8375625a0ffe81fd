/*
 * Splits http and https URLs into the parts a connection needs, resolves redirect targets and
 * recognises loopback addresses. ParseHttpUrl decides what counts as an acceptable address, and
 * others lean on it: ResolveRedirect passes its result through it again, and IsLoopbackUrl takes
 * the host from an origin it has accepted. Nothing here looks up a name.
 */
#include "platform/http/http_url.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cctype>

#include "platform/http.h"

namespace http_detail {
namespace {
bool HasBadCharacter(std::string_view text)
{
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would count
    // as control characters.
    for (const char c : text)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return true;
    return false;
}

bool HasHttpScheme(std::string_view url)
{
    return url.starts_with("http://") || url.starts_with("https://");
}

// The host of an origin, without its port or the brackets of an IPv6 address.
std::string_view HostOf(std::string_view origin)
{
    // Expects an origin that ParseHttpUrl has accepted, so the slashes are there. After them,
    // '[::1]:8080' gives '::1' and 'localhost:80' gives 'localhost'.
    std::string_view host = origin.substr(origin.find("//") + 2);
    if (host.starts_with('[')) return host.substr(1, host.find(']') - 1);
    return host.substr(0, host.find(':'));
}
}  // namespace

std::optional<HttpTarget> ParseHttpUrl(std::string_view url)
{
    if (HasBadCharacter(url) || !HasHttpScheme(url)) return std::nullopt;
    HttpTarget target;
    target.secure = url.starts_with("https://");
    const std::size_t hostStart = url.find("//") + 2;
    std::size_t hostEnd = url.find_first_of("/?#", hostStart);
    if (hostEnd == std::string_view::npos) hostEnd = url.size();
    const std::string_view host = url.substr(hostStart, hostEnd - hostStart);
    if (host.empty() || host.find('@') != std::string_view::npos) return std::nullopt;
    target.origin = std::string(url.substr(0, hostEnd));
    std::string_view rest = url.substr(hostEnd);
    rest = rest.substr(0, rest.find('#'));
    // A host followed directly by a query still needs a path: what began as '?x=1#top' becomes
    // '/?x=1'.
    target.path = rest.empty() || rest.front() == '?' ? "/" + std::string(rest) : std::string(rest);
    return target;
}

const char* MethodName(HttpMethod method)
{
    switch (method) {
    case HttpMethod::Get: return "GET";
    case HttpMethod::Head: return "HEAD";
    case HttpMethod::Post: return "POST";
    case HttpMethod::Put: return "PUT";
    case HttpMethod::Delete: return "DELETE";
    }
    return "GET";
}

std::string LoggedUrl(std::string_view url) { return std::string(url.substr(0, url.find('?'))); }

std::optional<std::string> ResolveRedirect(std::string_view base, std::string_view location)
{
    const std::optional<HttpTarget> from = ParseHttpUrl(base);
    if (!from || location.empty() || HasBadCharacter(location)) return std::nullopt;
    std::string resolved;
    // From a base path of /a/b?q, 'c' leads to /a/c, '?p' to /a/b?p and '/c' to /c. A colon marks
    // a scheme only before the first slash, question mark or hash, so 'x/y:z' is relative.
    if (location.starts_with("//")) {
        resolved = std::string(base.substr(0, base.find(':') + 1)) + std::string(location);
    } else if (location.starts_with('/')) {
        resolved = from->origin + std::string(location);
    } else if (location.starts_with('?')) {
        resolved = from->origin + from->path.substr(0, from->path.find('?')) + std::string(location);
    } else if (location.find(':') < location.find_first_of("/?#")) {
        resolved = std::string(location);   // has a scheme of its own: only http(s) passes below
    } else {
        const std::string directory = from->path.substr(0, from->path.find('?'));
        resolved = from->origin + directory.substr(0, directory.rfind('/') + 1) + std::string(location);
    }
    if (!ParseHttpUrl(resolved)) return std::nullopt;
    return resolved;
}
}  // namespace http_detail

bool IsLoopbackUrl(std::string_view url)
{
    const std::optional<http_detail::HttpTarget> target = http_detail::ParseHttpUrl(url);
    if (!target) return false;
    std::string host(http_detail::HostOf(target->origin));
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (host == "localhost") return true;
    in_addr v4{};
    if (::inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return ::inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}
