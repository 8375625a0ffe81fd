// A test scene's owner of one saved record, doing what every owner does at its start: take the wrapper from
// the save manager or register a fresh one, and import the old-version values when the store asks for it or
// the record's file could not be read. An import also waits for the save system's ready event to mark the
// record for the first save, and then resumes its own work (the flag `resumed`).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "playerdata/ManagerSaveGame.h"
#include "playerdata/ZAV_ObscuredPrefs.h"

template <class Wrapper>
class RecordOwner {
public:
    using Import = std::function<void(typename Wrapper::Record&)>;

    explicit RecordOwner(Import importValues = {}, int id = -1) : importer(std::move(importValues))
    {
        ManagerSaveGame& manager = *ManagerSaveGame::instance();
        if constexpr (std::is_constructible_v<Wrapper, int>) wrapper = manager.GetPersistentByID<Wrapper>(id);
        else wrapper = manager.GetPersistent<Wrapper>();
        if (!wrapper) {
            if constexpr (std::is_constructible_v<Wrapper, int>) wrapper = std::make_shared<Wrapper>(id);
            else wrapper = std::make_shared<Wrapper>();
            manager.Add_PersistentData(wrapper);
        }
        if (ZAV_ObscuredPrefs::ShouldLoadFromLegacy4() ||
            manager.IsErrorOnLoading<typename Wrapper::Record>(wrapper->OptionalString()))
            ImportOldValues();
    }
    ~RecordOwner() { ManagerSaveGame::Post_SaveGameSystemReady.Remove(this, &RecordOwner::SetDirty_LoadFromLegacy4); }
    RecordOwner(const RecordOwner&) = delete;
    RecordOwner& operator=(const RecordOwner&) = delete;

    typename Wrapper::Record& record() { return *static_cast<typename Wrapper::Record*>(wrapper->genericDAO); }

    std::shared_ptr<Wrapper> wrapper;
    bool imported = false;
    bool resumed = false;

private:
    void ImportOldValues()
    {
        if (importer) importer(record());
        imported = true;
        ManagerSaveGame::Post_SaveGameSystemReady.Add(this, &RecordOwner::SetDirty_LoadFromLegacy4);
    }
    void SetDirty_LoadFromLegacy4()
    {
        ManagerSaveGame::Post_SaveGameSystemReady.Remove(this, &RecordOwner::SetDirty_LoadFromLegacy4);
        record().SetDirty(true);
        resumed = true;
    }

    Import importer;
};
