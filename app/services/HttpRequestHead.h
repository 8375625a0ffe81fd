// The head of one HTTP/1.x request as the services app reads it: the request line and the header fields, up to
// and without the blank line. Only what the app needs is understood: a body is announced by Content-Length, a
// chunked body is not taken, and anything malformed is an error text for a 400 answer.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

struct HttpRequestHead {
    std::string method;
    std::string path;                            // the target without its query
    std::string query;                           // what follows the "?", as sent
    std::map<std::string, std::string> headers;  // names in lower case; the first of a repeated name
    std::size_t contentLength = 0;
    bool chunked = false;                        // Transfer-Encoding was given
    bool keepAlive = true;                       // HTTP/1.1 unless "Connection: close"; HTTP/1.0 only if asked

    struct Parse;
    static Parse Read(std::string_view head);
};

struct HttpRequestHead::Parse {
    std::optional<HttpRequestHead> value;
    std::string error;
};
