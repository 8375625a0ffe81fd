/*
 * Writes and replaces in two steps, and a failure in the first returns before the target is
 * touched.
 */
#include "playerdata/SaveFileWriter.h"

FileResult SaveFileWriter::Write(const std::string& temporaryPath, const std::string& targetPath, ByteView bytes)
{
    if (FileResult written = WriteTemporary(temporaryPath, bytes); !written) return written;
    return Replace(temporaryPath, targetPath);
}

FileResult SaveFileWriter::WriteTemporary(const std::string& temporaryPath, ByteView bytes)
{
    FileStreamOpen opened = FileStream::Open(temporaryPath, FileMode::Create, FileAccess::Write);
    if (!opened.value) return {opened.error};
    FileStream& stream = *opened.value;
    if (FileResult written = stream.Write(bytes); !written) return written;
    // The flush has to succeed before the rename, or the target could be replaced by a file whose
    // bytes are not yet on disk.
    if (FileResult synced = stream.FlushToDisk(); !synced) return synced;
    // The close result counts as well, so a failed close also prevents the rename.
    return stream.Close();
}

FileResult SaveFileWriter::Replace(const std::string& temporaryPath, const std::string& targetPath)
{
    return Files::RenameOver(temporaryPath, targetPath);
}
