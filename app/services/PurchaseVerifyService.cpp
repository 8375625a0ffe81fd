/*
 * Decides whether a purchase receipt carries a valid store signature and is for the product the
 * caller names. Verify moves from the shape of the body (400) to the signature and then the
 * product (both 422), and answers 200 only when all of them hold. The store's key is looked up
 * anew for each check that gets as far as the signature.
 */
#include "PurchaseVerifyService.h"

#include "ServicesSettings.h"
#include "platform/json.h"
#include "platform/purchases.h"

namespace {
ServiceResponse PurchaseVerifyAnswer(int status, bool valid, const std::string& reason = {})
{
    JsonValue body = JsonValue::MakeObject();
    body.Set("valid", valid);
    if (!reason.empty()) body.Set("reason", reason);
    return ServiceResponse{status, {}, body.Dump()};
}

// The pointer leads into object, so the parsed body must outlive its use; null stands for both a
// missing member and one that is no string.
const std::string* PurchaseVerifyText(const JsonValue& object, const char* name)
{
    const JsonValue* member = object.Find(name);
    return member && member->type() == JsonValue::Type::String ? &member->AsString() : nullptr;
}
}  // namespace

void PurchaseVerifyService::Register(ServiceRoutes& routes)
{
    routes.Add("POST", kVerifyPath, [this](const ServiceRequest& request) { return Verify(request); }, kMaxRequestBytes);
}

ServiceResponse PurchaseVerifyService::Verify(const ServiceRequest& request) const
{
    const JsonParse parsed = JsonValue::Parse(request.body);
    if (!parsed.value || parsed.value->type() != JsonValue::Type::Object) {
        return PurchaseVerifyAnswer(400, false, "the body is not a JSON object");
    }
    const std::string* receipt = PurchaseVerifyText(*parsed.value, "receipt");
    const std::string* signature = PurchaseVerifyText(*parsed.value, "signature");
    const std::string* productId = PurchaseVerifyText(*parsed.value, "product_id");
    if (!receipt || !signature || !productId) {
        return PurchaseVerifyAnswer(400, false, "receipt, signature and product_id are texts");
    }
    // The signature is checked over the receipt text as received, before that text is parsed; a
    // re-serialised receipt could differ in its bytes and no longer match.
    if (!CheckReceiptSignature(StorePublicKey(), *receipt, *signature)) {
        return PurchaseVerifyAnswer(422, false, "signature");
    }
    const JsonParse data = JsonValue::Parse(*receipt);
    const std::string* product = data.value && data.value->type() == JsonValue::Type::Object
                                     ? PurchaseVerifyText(*data.value, "product")
                                     : nullptr;
    // A receipt {"product":"coins"} sent with product_id "gems" ends here, as does a signed
    // receipt that is no JSON object.
    if (!product || *product != *productId) return PurchaseVerifyAnswer(422, false, "product");
    return PurchaseVerifyAnswer(200, true);
}

std::string PurchaseVerifyService::StorePublicKey() const
{
    // Without settings the section is a default JsonValue, which is no object, so the local
    // store's key is used. The same happens when store_public_key is absent or not a string.
    const JsonValue section = settings ? settings->Section(kSettingsSection) : JsonValue();
    const JsonValue* key = section.type() == JsonValue::Type::Object ? section.Find("store_public_key") : nullptr;
    if (key && key->type() == JsonValue::Type::String) return key->AsString();
    return LocalStorePublicKey(LocalStoreSettings::kDefaultSigningKey);
}
