// The asset packs for a game run on this machine: GET (and HEAD) /packs/<name>.pack answers with the built pack
// file of that name from the packs folder, streamed with its Content-Length. Only a plain pack name is served
// ([A-Za-z0-9_.-], no "." or ".."), and only a regular file: anything else is 404.
//
// The test settings' section "packs" shapes each pack's transfer, by pack name:
//   {"hd_assets": {"rate_mb_s": 2, "stall_after_bytes": 1000, "stall_seconds": 11, "close_after_bytes": 5000,
//                  "status": 503, "wifi_wait_seconds": 3}}
// rate_mb_s caps the pace (megabytes of 1,048,576 bytes a second; none: as fast as the client takes it);
// stall_after_bytes with stall_seconds holds the body once for that long after that many bytes; close_after_bytes
// drops the connection after that many bytes; status answers that status with no pack; wifi_wait_seconds sends
// the head with "X-Wifi-Wait-Seconds" and holds the body that long, as a store waiting for Wi-Fi would. The
// settings are read at each request.
#pragma once

#include <optional>
#include <string>

#include "ServiceRoutes.h"

class ServicesSettings;

struct PackTransferSettings {
    double rateMegabytesPerSecond = 0.0;           // 0: no cap
    std::optional<std::uint64_t> stallAfterBytes;
    double stallSeconds = 0.0;
    std::optional<std::uint64_t> closeAfterBytes;
    int status = 200;
    double wifiWaitSeconds = 0.0;
};

class PackService {
public:
    static constexpr const char* kPacksFolderPath = "/packs/";
    static constexpr const char* kPackSuffix = ".pack";
    static constexpr const char* kSettingsSection = "packs";
    static constexpr const char* kWifiWaitHeader = "X-Wifi-Wait-Seconds";

    PackService(std::string packsFolder, const ServicesSettings& settings);

    void Register(ServiceRoutes& routes);
    ServiceResponse Pack(const ServiceRequest& request) const;
    // The pack's settings as the file has them now; a value of the wrong kind keeps its default.
    PackTransferSettings TransferSettings(const std::string& packName) const;

private:
    std::string folder;
    const ServicesSettings& settings;
};
