// Reads back what a finished game run left in its data folder: enciphered save records and the crash reports'
// breadcrumb texts.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/cipher.h"
#include "platform/files.h"
#include "platform/json.h"
#include "platform/record.h"
#include "playerdata/Data_Persistent.h"

// Turns a save record back into a Record by undoing DES-CBC with the key and IV of
// Data_Persistent; an unreadable file, a failed decryption and text that is no such record all
// give nullopt. Crash reports are not enciphered and are read as one JSON object per line.
template <class Record>
std::optional<Record> ReadSaved(const std::filesystem::path& file)
{
    const BytesRead bytes = Files::ReadAllBytes(file.string());
    if (!bytes.value) return std::nullopt;
    const CipherResult plain = DesCbc::Decrypt(*bytes.value, Data_Persistent::key(), Data_Persistent::iv());
    if (!plain.value) return std::nullopt;
    return ReadRecord<Record>(*plain.value).value;
}

inline std::vector<std::string> CrashReportTexts(const std::filesystem::path& folder)
{
    std::vector<std::string> texts;
    std::ifstream file(folder / "crash_reports.jsonl");
    for (std::string line; std::getline(file, line);) {
        const JsonParse parsed = JsonValue::Parse(line);
        // A line that is not valid JSON is skipped and the reading goes on.
        if (!parsed.value) continue;
        if (const JsonValue* message = parsed.value->Find("message")) texts.push_back(message->AsString());
    }
    return texts;
}
