// The debug features of developer builds. The values are stable identifiers, also stored in build settings.
#pragma once

#include <string_view>
#include <utility>

#include "platform/enum_names.h"

// Pairs each debug feature with a fixed number and, through the EnumNames specialization below,
// with its text. The numbers are written out because stored settings refer to them: a new feature
// takes an unused number, and an existing one keeps its own even if entries are reordered or
// removed. The sequence passes from 15 to 17, so the values are not contiguous and cannot serve as
// array indexes or loop bounds.
enum class DebugFeatures {
    RuntimeInspector = 1,
    ForceLocalConfig = 2,
    ForceCacheExpiration = 3,
    FPS = 4,
    Ads = 5,
    Remove_Ads = 6,
    Coordinates = 7,
    DayNight = 8,
    Coches = 9,
    Daily = 10,
    Firebase = 11,
    PerformanceProfiles = 12,
    Analytics = 13,
    FAKE_321 = 14,
    Editor_Log = 15,
    OffRoadSpawn = 17,
    AirportSpawn = 18,
    AdmobTestAds = 19,
    TestDrive = 20,
    DebugFlipCarFTUE = 21,
    MemoryDiag = 22,
    PerformanceTests = 23,
    ANRGenerator = 24,
    DebugBugsnagReport = 25,
    ManualTestAds = 26,
    ErrorGenerator = 27,
    LogWindow = 28,
    TestSuite = 29,
    SkipBeacons = 30,
    FullUnlock = 31,
    CarsInActionPhase = 32,
    TLE = 33,
    Notifications = 34,
};

// The specialization has to be visible wherever names of this enum are looked up, which is why it
// stands in the header beside the enum.
template <>
struct EnumNames<DebugFeatures> {
    using D = DebugFeatures;
    // Kept by hand: a value added to the enum needs its pair here too, since the compiler does not
    // report a missing one. The texts match the enumerators letter for letter.
    static constexpr std::pair<D, std::string_view> kNames[] = {
        {D::RuntimeInspector, "RuntimeInspector"},
        {D::ForceLocalConfig, "ForceLocalConfig"},
        {D::ForceCacheExpiration, "ForceCacheExpiration"},
        {D::FPS, "FPS"},
        {D::Ads, "Ads"},
        {D::Remove_Ads, "Remove_Ads"},
        {D::Coordinates, "Coordinates"},
        {D::DayNight, "DayNight"},
        {D::Coches, "Coches"},
        {D::Daily, "Daily"},
        {D::Firebase, "Firebase"},
        {D::PerformanceProfiles, "PerformanceProfiles"},
        {D::Analytics, "Analytics"},
        {D::FAKE_321, "FAKE_321"},
        {D::Editor_Log, "Editor_Log"},
        {D::OffRoadSpawn, "OffRoadSpawn"},
        {D::AirportSpawn, "AirportSpawn"},
        {D::AdmobTestAds, "AdmobTestAds"},
        {D::TestDrive, "TestDrive"},
        {D::DebugFlipCarFTUE, "DebugFlipCarFTUE"},
        {D::MemoryDiag, "MemoryDiag"},
        {D::PerformanceTests, "PerformanceTests"},
        {D::ANRGenerator, "ANRGenerator"},
        {D::DebugBugsnagReport, "DebugBugsnagReport"},
        {D::ManualTestAds, "ManualTestAds"},
        {D::ErrorGenerator, "ErrorGenerator"},
        {D::LogWindow, "LogWindow"},
        {D::TestSuite, "TestSuite"},
        {D::SkipBeacons, "SkipBeacons"},
        {D::FullUnlock, "FullUnlock"},
        {D::CarsInActionPhase, "CarsInActionPhase"},
        {D::TLE, "TLE"},
        {D::Notifications, "Notifications"},
    };
};
