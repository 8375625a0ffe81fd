// The defaults handed to the remote-configuration service, built from the local set: one value per key the
// service is asked for. Data objects are written as they stand after their build steps, so the raw rows a
// build step drops are empty here: a key the service does not define reads back as an object without rows.
#pragma once

#include <map>
#include <string>

class RemoteData;

std::map<std::string, std::string, std::less<>> BuildRemoteDefaults(const RemoteData& local);
