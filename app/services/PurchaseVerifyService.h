// Receipt checks for the game's purchases: POST /purchases/v1/verify with {"receipt", "signature", "product_id"}
// answers 200 {"valid": true} when the signature is the store's over the receipt and the receipt is of that
// product, 422 {"valid": false, "reason"} when not, and 400 when the request is malformed. The store's public key
// (64 hex digits) is the settings file's {"purchases": {"store_public_key": hex}}, read at every request; without
// it, the key of the local store's default pair.
#pragma once

#include <string>

#include "ServiceRoutes.h"

class ServicesSettings;

class PurchaseVerifyService {
public:
    static constexpr const char* kVerifyPath = "/purchases/v1/verify";
    static constexpr const char* kSettingsSection = "purchases";
    static constexpr std::size_t kMaxRequestBytes = 16 * 1024;

    explicit PurchaseVerifyService(const ServicesSettings* testSettings = nullptr) : settings(testSettings) {}

    void Register(ServiceRoutes& routes);
    ServiceResponse Verify(const ServiceRequest& request) const;

private:
    std::string StorePublicKey() const;

    const ServicesSettings* settings = nullptr;
};
