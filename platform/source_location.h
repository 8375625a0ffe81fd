// platform/source_location.h: where a call came from (file, line, function), for errors that name their caller.
// It is the standard library's std::source_location where the library offers one; clang 14 on libstdc++ 12
// lacks the builtin that needs, and there a stand-in with the same members is filled from the call site.
#pragma once

#include <version>

#if defined(__cpp_lib_source_location)
#include <source_location>

using SourceLocation = std::source_location;
#else
#include <cstdint>

class SourceLocation {
public:
    // Default arguments are evaluated where the call is written, so the builtins name the caller.
    static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                            std::uint_least32_t line = __builtin_LINE(),
                                            const char* function = __builtin_FUNCTION()) noexcept
    {
        SourceLocation where;
        where.file = file;
        where.lineNumber = line;
        where.function = function;
        return where;
    }

    constexpr const char* file_name() const noexcept { return file; }
    constexpr std::uint_least32_t line() const noexcept { return lineNumber; }
    constexpr std::uint_least32_t column() const noexcept { return 0; }
    constexpr const char* function_name() const noexcept { return function; }

private:
    const char* file = "";
    std::uint_least32_t lineNumber = 0;
    const char* function = "";
};
#endif
