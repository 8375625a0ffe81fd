/*
 * Stage gathers the files and stops at the first write that fails, and Commit then either carries
 * out the whole list or removes what was written.
 */
#include "playerdata/cloud/CloudRestore.h"

#include "playerdata/SaveFileWriter.h"

void CloudRestore::Stage(const std::string& temporaryPath, const std::string& targetPath, const Bytes* entry)
{
    // After one failed write, later calls do nothing, so the first error is the one Commit
    // returns.
    if (!error.empty()) return;
    if (!entry) {
        staged.push_back({temporaryPath, targetPath, false});
        return;
    }
    const FileResult written = SaveFileWriter::WriteTemporary(temporaryPath, *entry);
    if (!written) {
        error = targetPath + ": " + written.error;
        return;
    }
    staged.push_back({temporaryPath, targetPath, true});
}

FileResult CloudRestore::Commit()
{
    if (!error.empty()) {
        RemoveTemporaries();
        return {error};
    }
    std::string failures;
    for (const StagedFile& file : staged) {
        const FileResult done = file.fromCopy ? SaveFileWriter::Replace(file.temporaryPath, file.targetPath)
                                              : Files::Delete(file.targetPath);
        // A failed rename or delete does not stop the rest; failures are joined as "path: reason;
        // path: reason".
        if (!done) failures += (failures.empty() ? "" : "; ") + file.targetPath + ": " + done.error;
    }
    return {failures};
}

void CloudRestore::RemoveTemporaries() const
{
    for (const StagedFile& file : staged) {
        if (file.fromCopy) Files::Delete(file.temporaryPath);
    }
}
