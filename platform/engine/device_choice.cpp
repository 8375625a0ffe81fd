/*
 * Logs an error naming the device kind and the place in the code that tried to install a second
 * one.
 */
#include "platform/device_choice.h"

#include <filesystem>
#include <string>

#include "platform/engine.h"

void RefuseSecondDevice(Engine& engine, std::string_view kind, const SourceLocation& caller)
{
    // Drops the directories, leaving text shaped like "file.cpp:12 (function)".
    const std::string where = std::filesystem::path(caller.file_name()).filename().string() + ":" +
                              std::to_string(caller.line()) + " (" + caller.function_name() + ")";
    engine.log().Error("The " + std::string(kind) + " device was already chosen at start-up; the one installed by " +
                       where + " is dropped");
}
