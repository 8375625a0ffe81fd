/*
 * Appends a line by opening the file anew on each call, and folds open and write failures into one
 * error text, so that either kind uses up the single warning.
 */
#include "ads_journal.h"

#include "platform/bytes.h"
#include "platform/files.h"
#include "platform/json.h"
#include "platform/log.h"

void AdsJournal::Append(const JsonValue& line)
{
    if (file.empty()) return;
    FileStreamOpen opened = FileStream::Open(file, FileMode::Append, FileAccess::Write);
    const std::string error = !opened.value ? opened.error : [&] {
        const FileResult written = opened.value->Write(AsByteView(line.Dump() + "\n"));
        return written ? std::string() : written.error;
    }();
    if (error.empty() || faultReported) return;
    faultReported = true;
    logger.Warning("The ads log cannot be written: " + error, "Ads");
}
