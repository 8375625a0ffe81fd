/*
 * Turns the text of a request head into an HttpRequestHead or an error text. Read takes the
 * request line first, then walks the header lines from one CRLF to the next, and only then derives
 * the body length, the chunked mark and the keep-alive choice from the collected headers. The
 * first malformed piece ends the parse without a value. The helpers work on views into the
 * caller's text, while everything the head keeps is copied out of it.
 */
#include "HttpRequestHead.h"

#include <cctype>
#include <charconv>

namespace {
std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool IsToken(std::string_view text)
{
    if (text.empty()) return false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Refuses controls, the space, DEL and bytes from 0x80 up. The colon is refused because it
        // ends a header name; the target goes through the same check, so "/a:b" is refused too.
        if (byte <= 0x20 || byte >= 0x7F || c == ':') return false;
    }
    return true;
}

// "METHOD /target HTTP/1.x"
std::string ReadRequestLine(std::string_view line, HttpRequestHead& head, bool& http10)
{
    const std::size_t first = line.find(' ');
    // A missing first space carries npos over to second, so the one check below covers both.
    const std::size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    if (second == std::string_view::npos) return "the request line has no method, target and version";
    head.method = std::string(line.substr(0, first));
    const std::string_view target = line.substr(first + 1, second - first - 1);
    const std::string_view version = line.substr(second + 1);
    if (!IsToken(head.method)) return "the method is no token";
    if (!target.starts_with('/') || !IsToken(target)) return "the target is no path";
    if (version != "HTTP/1.1" && version != "HTTP/1.0") return "the version is not HTTP/1.0 or HTTP/1.1";
    http10 = version == "HTTP/1.0";
    const std::size_t mark = target.find('?');
    head.path = std::string(target.substr(0, mark));
    if (mark != std::string_view::npos) head.query = std::string(target.substr(mark + 1));
    return {};
}

std::string ReadContentLength(std::string_view value, std::size_t& length)
{
    // The number must fill the whole value: "12a" stops early, "-1" does not parse as unsigned and
    // a number too large for size_t sets the error.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
    if (value.empty() || error != std::errc{} || end != value.data() + value.size())
        return "the Content-Length is no length";
    return {};
}
}  // namespace

HttpRequestHead::Parse HttpRequestHead::Read(std::string_view text)
{
    HttpRequestHead head;
    bool http10 = false;
    std::size_t lineEnd = text.find("\r\n");
    if (std::string error = ReadRequestLine(text.substr(0, lineEnd), head, http10); !error.empty()) return {{}, error};
    // A CRLF after the last header would yield one more, empty line, which has no colon and fails
    // the parse.
    while (lineEnd != std::string_view::npos) {
        text.remove_prefix(lineEnd + 2);
        lineEnd = text.find("\r\n");
        const std::string_view line = text.substr(0, lineEnd);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || !IsToken(line.substr(0, colon)))
            return {{}, "a header line is no name and value"};
        // emplace leaves an existing entry alone, which is what keeps the first of a repeated
        // name.
        head.headers.emplace(Lower(line.substr(0, colon)), std::string(Trim(line.substr(colon + 1))));
    }
    if (const auto length = head.headers.find("content-length"); length != head.headers.end()) {
        if (std::string error = ReadContentLength(length->second, head.contentLength); !error.empty()) return {{}, error};
    }
    head.chunked = head.headers.contains("transfer-encoding");
    const auto connection = head.headers.find("connection");
    const std::string asked = connection == head.headers.end() ? std::string() : Lower(connection->second);
    // Without a Connection header asked is empty, giving false for HTTP/1.0 and true for HTTP/1.1.
    head.keepAlive = http10 ? asked == "keep-alive" : asked != "close";
    return {std::move(head), {}};
}
