/*
 * Returns the architecture Device reports, or a fixed marker text when that is empty, logging a
 * warning only if an engine is attached.
 */
#include "frame/GetABITool.h"

#include "frame/GameHost.h"
#include "platform/device.h"
#include "platform/engine.h"

namespace DAREdovu::Utils {

std::string GetABITool::GetABI()
{
    std::string abi = Device::PreferredAbi();
    if (!abi.empty()) return abi;
    if (Engine* engine = GameHost::TryEngine()) {
        engine->log().Warning("ABI Tool failed -> the system reports no processor architecture");
    }
    return "ZAVRENTI_NONE";
}

}  // namespace DAREdovu::Utils
