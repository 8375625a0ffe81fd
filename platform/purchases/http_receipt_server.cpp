/*
 * Sends a receipt to a server by HTTP POST and turns the reply into one of three verdicts. Verify
 * builds the JSON body and hands the request to the client; when the reply comes,
 * HttpReceiptVerdict reads it and the caller's function gets the verdict. The handles kept in the
 * object tie open requests to its lifetime.
 */
#include "platform/purchases.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/http.h"
#include "platform/json.h"

namespace {
// Status and body must agree: 200 with true is Valid, 422 with false is Invalid. A mixed reply
// such as 200 with false counts as NoAnswer, so the caller does not take it for a refusal.
ReceiptVerdict HttpReceiptVerdict(const HttpResponse& response)
{
    if (response.statusCode != 200 && response.statusCode != 422) return ReceiptVerdict::NoAnswer;
    const JsonParse parsed = JsonValue::Parse(response.body);
    const JsonValue* valid = parsed.value && parsed.value->type() == JsonValue::Type::Object ? parsed.value->Find("valid")
                                                                                             : nullptr;
    if (!valid || valid->type() != JsonValue::Type::Bool) return ReceiptVerdict::NoAnswer;
    if (response.statusCode == 200 && valid->AsBool()) return ReceiptVerdict::Valid;
    if (response.statusCode == 422 && !valid->AsBool()) return ReceiptVerdict::Invalid;
    return ReceiptVerdict::NoAnswer;
}

class HttpReceiptServer final : public ReceiptServer {
public:
    HttpReceiptServer(HttpClient& client, std::string url, double timeout)
        : http(client), verifyUrl(std::move(url)), timeoutSeconds(timeout)
    {
    }

    void Verify(const PurchaseReceipt& receipt, std::function<void(ReceiptVerdict)> done) override
    {
        // Finished handles are dropped here, so the list does not grow with the number of receipts
        // checked.
        std::erase_if(requests, [](const HttpRequestHandle& request) { return request.isDone(); });
        JsonValue body = JsonValue::MakeObject();
        body.Set("receipt", receipt.payload);
        body.Set("signature", receipt.signature);
        body.Set("product_id", receipt.productId);
        HttpRequest request;
        request.method = HttpMethod::Post;
        request.url = verifyUrl;
        request.body = body.Dump();
        request.timeoutSeconds = timeoutSeconds;
        request.maxBodyBytes = 4096;
        requests.push_back(http.Send(std::move(request), [done = std::move(done)](const HttpResponse& response) {
            if (done) done(HttpReceiptVerdict(response));
        }));
    }

private:
    HttpClient& http;
    std::string verifyUrl;
    double timeoutSeconds;
    std::vector<HttpRequestHandle> requests;   // dropped with the server: no answer comes after it
};
}  // namespace

std::unique_ptr<ReceiptServer> MakeHttpReceiptServer(HttpClient& http, std::string verifyUrl, double timeoutSeconds)
{
    return std::make_unique<HttpReceiptServer>(http, std::move(verifyUrl), timeoutSeconds);
}
