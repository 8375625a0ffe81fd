// platform/exception_text.h: the message of a caught exception, for log lines and crash reports.
#pragma once

#include <exception>
#include <string>

std::string ExceptionMessage(const std::exception_ptr& error);
// The caught exception's type ("std::runtime_error"); "unknown" for one that is no std::exception.
std::string ExceptionTypeName(const std::exception_ptr& error);
