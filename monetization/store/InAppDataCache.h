// The last price text the store gave for each product, kept in the preference store (key: the item's name +
// "priceNoInternet") and shown while the store has not answered.
#pragma once

#include <string>

class InApp;

class InAppDataCache {
public:
    static std::string Key(const InApp& inApp);
    // The entry's offline price becomes the cached text; without one it keeps its own.
    static void LoadInAppData(InApp& inApp);
    // Keeps the store's price text of an entry that has store data.
    static void SaveInAppData(const InApp& inApp);
};
