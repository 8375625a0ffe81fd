// platform/http/http_transfer.h: one request as a worker runs it: each server asked in turn along its redirects,
// the whole under the request's deadline and its body under the request's cap. Inside the HTTP client only.
#pragma once

#include "platform/http.h"
#include "platform/http/http_watchdog.h"

namespace http_detail {
HttpResponse PerformTransfer(const HttpRequest& request, HttpWatchdog& watchdog);
}
