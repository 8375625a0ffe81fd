/*
 * Finds and replaces entries by a linear search over the pairs, ignoring the case of ASCII
 * letters.
 */
#include "playerdata/cloud/CloudCustomData.h"

#include <algorithm>

namespace {
char LowerAscii(char c)
{
    // Only A to Z change, whatever the locale; other bytes have to match exactly.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}
}  // namespace

void CloudCustomData::AddValue(const std::string& key, Bytes value)
{
    for (CustomPair& pair : cloudCustomDictionary) {
        if (!EqualsIgnoringCase(pair.key, key)) continue;
        // The pair also takes over the new spelling of the key, while its place in the list stays.
        pair = {key, std::move(value)};
        return;
    }
    cloudCustomDictionary.push_back({key, std::move(value)});
}

const Bytes* CloudCustomData::GetValueFromKey(std::string_view key) const
{
    for (const CustomPair& pair : cloudCustomDictionary) {
        if (EqualsIgnoringCase(pair.key, key)) return &pair.data;
    }
    return nullptr;
}
