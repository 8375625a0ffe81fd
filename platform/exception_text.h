// platform/exception_text.h: the message of a caught exception, for log lines and crash reports.
#pragma once

#include <exception>
#include <string>

std::string ExceptionMessage(const std::exception_ptr& error);
