// platform/files/file_failure.h: the error text of a failed file call, shared by the file functions and streams.
#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

// "cannot open '/path': No such file or directory"
inline std::string FileFailure(std::string_view what, const std::string& path, int error)
{
    return std::string(what) + " '" + path + "': " + std::strerror(error);
}

inline std::string FileFailure(std::string_view what, const std::string& path, const std::error_code& error)
{
    return std::string(what) + " '" + path + "': " + error.message();
}
