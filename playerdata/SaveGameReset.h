// Deletes the saved game of a data directory: every record file (with its temporary file) in the files folder
// and the old-version store in the shared-preferences folder. Other files are left alone: only names made of a
// saved record's type and "_" count as record files.
#pragma once

#include <string>
#include <vector>

class FileSystem;

class SaveGameReset {
public:
    struct Result {
        std::vector<std::string> deleted;   // full paths
        std::vector<std::string> errors;
    };

    static Result DeleteSavedGame(const FileSystem& files, const std::string& applicationIdentifier);
    static bool IsRecordFileName(const std::string& fileName);
};
