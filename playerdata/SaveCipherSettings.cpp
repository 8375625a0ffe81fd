#include "playerdata/SaveCipherSettings.h"

#include <cstdlib>
#include <string_view>

#include "platform/encoding.h"

namespace {
DesBlock BlockFromHex(std::string_view hex)
{
    const Encoding::BytesDecode decoded = Encoding::HexDecode(hex);
    const std::optional<DesBlock> block = decoded.value ? ToDesBlock(*decoded.value) : std::nullopt;
    // A build setting that is not 8 bytes of hex is a broken build, not a run-time condition.
    if (!block) std::abort();
    return *block;
}
}  // namespace

const SaveCipherSettings& SaveCipherSettings::Build()
{
    static const SaveCipherSettings settings{BlockFromHex(TORVANE_SAVE_CIPHER_KEY_HEX),
                                             BlockFromHex(TORVANE_SAVE_CIPHER_IV_HEX)};
    return settings;
}
