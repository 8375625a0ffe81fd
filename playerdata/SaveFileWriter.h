// Writes a file that matters through a temporary file of the caller's naming: the bytes go to the temporary
// file, reach the disk, and the temporary file is then renamed over the target in one step. A crash or a full
// disk at any moment leaves the previous target whole; a leftover temporary file is simply overwritten by the
// next write.
#pragma once

#include <string>

#include "platform/bytes.h"
#include "platform/files.h"

class SaveFileWriter {
public:
    static FileResult Write(const std::string& temporaryPath, const std::string& targetPath, ByteView bytes);
    // The two halves of Write.
    static FileResult WriteTemporary(const std::string& temporaryPath, ByteView bytes);
    static FileResult Replace(const std::string& temporaryPath, const std::string& targetPath);
};
