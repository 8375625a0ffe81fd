/*
 * Deletes the saved game's files: the record files in the files folder, picked by name, and the
 * preferences store with its temporary copy. It carries on after a failure and collects deleted
 * paths and errors in one result, so a caller has to look at the errors to know whether the reset
 * was complete.
 */
#include "playerdata/SaveGameReset.h"

#include <filesystem>
#include <string_view>

#include "platform/files.h"
#include "playerdata/CarInfo_DAO.h"
#include "playerdata/ChallengeInfo_DAO.h"
#include "playerdata/DAO_ApplicationData.h"
#include "playerdata/DAO_FTUE.h"
#include "playerdata/DailyRewardInfo_DAO.h"
#include "playerdata/DistanceRewardInfo_DAO.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "playerdata/TimeReward_DAO.h"

namespace {
// The collectibles record is the action phase's; its type name is part of the saved game all the same.
constexpr std::string_view kRecordTypes[] = {
    DAO_ApplicationData::kRecordType, PlayerInfo_DAO::kRecordType, CarInfo_DAO::kRecordType,
    ChallengeInfo_DAO::kRecordType, DailyRewardInfo_DAO::kRecordType, DistanceRewardInfo_DAO::kRecordType,
    TimeReward_DAO::kRecordType, DAO_FTUE::kRecordType, "CIG_DAO",
};

void DeleteOne(const std::string& path, SaveGameReset::Result& result)
{
    // A file that is not there counts as neither deleted nor failed.
    if (!Files::Exists(path)) return;
    if (const FileResult deleted = Files::Delete(path); !deleted) result.errors.push_back(deleted.error);
    else result.deleted.push_back(path);
}
}  // namespace

bool SaveGameReset::IsRecordFileName(const std::string& fileName)
{
    const std::string_view name(fileName);
    // The temporary files are included, so an interrupted write leaves no record behind after a
    // reset.
    if (!name.ends_with(".txt") && !name.ends_with(".temp_txt")) return false;
    for (std::string_view type : kRecordTypes) {
        // The size test comes first so that the index stays inside the name. The underscore must
        // follow the type directly: "CarInfo_DAO_1.txt" matches, "CarInfo_DAOs.txt" does not.
        if (name.size() > type.size() && name.starts_with(type) && name[type.size()] == '_') return true;
    }
    return false;
}

SaveGameReset::Result SaveGameReset::DeleteSavedGame(const FileSystem& files, const std::string& applicationIdentifier)
{
    Result result;
    const FileListing listing = Files::ListFiles(files.filesFolder());
    // A listing error is noted, but the paths that were listed and the store are still handled.
    if (!listing.error.empty()) result.errors.push_back(listing.error);
    for (const std::string& path : listing.value) {
        // Only the last part of the path is tested, so folder names cannot cause a match.
        if (IsRecordFileName(std::filesystem::path(path).filename().string())) DeleteOne(path, result);
    }
    // The store is named after the application and would fail the record name test, so its two
    // files are deleted by exact path.
    const std::string store = Files::Combine(files.sharedPreferencesFolder(), applicationIdentifier);
    DeleteOne(store + ".xml", result);
    DeleteOne(store + ".temp_xml", result);
    return result;
}
