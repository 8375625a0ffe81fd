/*
 * Leaves the password comparison to VerifyPassword, passing the configured hash second.
 */
#include "frame/remote_config/ABTest_RemoteParams.h"

#include "platform/password_hash.h"

bool ABTest_RemoteParams::MatchesDeveloperPassword(std::string_view typed) const
{
    return VerifyPassword(typed, password_escarabajo);
}
