// Replaces the local save files with a cloud copy as one step. Each save file is staged first: its cloud bytes
// go to its temporary file, or it is marked to go when the copy has no entry for it. Only when every temporary
// file was written are they renamed over the save files and the files without entry deleted; otherwise the
// written temporary files are removed and every save file stays as it was.
#pragma once

#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/files.h"

class CloudRestore {
public:
    // `entry` none: the copy holds nothing for this save file.
    void Stage(const std::string& temporaryPath, const std::string& targetPath, const Bytes* entry);
    FileResult Commit();

private:
    struct StagedFile {
        std::string temporaryPath;
        std::string targetPath;
        bool fromCopy = false;
    };
    void RemoveTemporaries() const;

    std::vector<StagedFile> staged;
    std::string error;
};
