// The device's preferred processor ABI, sent with the start-of-application analytics data.
#pragma once

#include <string>

namespace DAREdovu::Utils {

class GetABITool {
public:
    // The machine's architecture ("x86_64", "arm64-v8a" on a phone); "ZAVRENTI_NONE" with the warning
    // "ABI Tool failed -> " and the reason when the system does not tell.
    static std::string GetABI();
};

}  // namespace DAREdovu::Utils
