/*
 * Edits the collected flags in the record and converts the record to and from its old one-line
 * text. SetPlayerPref writes that text under the preference key, while ReadOldForm splits it at
 * the row marks and passes each piece to ReadRow. The setters change entries directly, so they
 * mark the record dirty themselves.
 */
#include "actionphase/collectibles/CIG_Persistent.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "playerdata/ZAV_ObscuredPrefs.h"

namespace {

// The number must fill the whole text: "12x", an empty text or a value too large for int gives
// nullopt.
std::optional<int> ReadInt(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// The word must be given in lower case, as only the text is folded.
bool EqualsIgnoringCase(std::string_view text, std::string_view word)
{
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != word[i]) return false;
    }
    return true;
}

std::optional<bool> ReadBool(std::string_view text)
{
    if (EqualsIgnoringCase(text, "true")) return true;
    if (EqualsIgnoringCase(text, "false")) return false;
    return std::nullopt;
}

void ReadRow(std::string_view row, CIG_DAO& dao)
{
    const std::size_t dot = row.find(CIG_Persistent::splitParamOwnedBool);
    if (dot == std::string_view::npos) return;
    const std::optional<int> id = ReadInt(row.substr(0, dot));
    const std::optional<bool> flag = ReadBool(row.substr(dot + 1));
    // Checked before owned[] inserts anything, so a bad row leaves no entry, and the first of two
    // rows with one ID wins.
    if (!id || !flag || dao.owned.contains(*id)) return;
    dao.owned[*id].isOwned = *flag;
}

}  // namespace

void CIG_Persistent::SetPlayerPref()
{
    ZAV_ObscuredPrefs::SetString(keyPref, OldForm(DAO), true);
}

void CIG_Persistent::SetOwned(int id, bool state)
{
    const auto entry = DAO.owned.find(id);
    if (entry == DAO.owned.end()) return;
    entry->second.isOwned = state;
    DAO.SetDirty(true);
}

void CIG_Persistent::SetOwned(bool state)
{
    for (auto& [id, entry] : DAO.owned) entry.isOwned = state;
    DAO.SetDirty(true);
}

bool CIG_Persistent::GetOwned(int id) const
{
    const auto entry = DAO.owned.find(id);
    return entry != DAO.owned.end() && entry->second.isOwned;
}

std::string CIG_Persistent::OldForm(const CIG_DAO& dao)
{
    std::string text;
    for (const auto& [id, entry] : dao.owned) {
        text += std::to_string(id);
        text += splitParamOwnedBool;
        text += entry.isOwned ? "True" : "False";
        text += splitParamOwnedRow;
    }
    text += splitParamLastID;
    text += std::to_string(dao.lastID);
    return text;
}

// For "12.True_40.False_-3" the loop reads "12.True" and "40.False", then start is 17 and "-3"
// gives lastID 3. Entries already in dao are kept, so rows with their IDs are skipped.
void CIG_Persistent::ReadOldForm(const std::string& text, CIG_DAO& dao)
{
    const std::string_view all(text);
    std::size_t start = 0;
    for (std::size_t end = all.find(splitParamOwnedRow); end != std::string_view::npos;
         end = all.find(splitParamOwnedRow, start)) {
        ReadRow(all.substr(start, end - start), dao);
        start = end + 1;
    }
    const std::string_view last = all.substr(start);
    const bool marked = !last.empty() && last.front() == splitParamLastID;
    dao.lastID = marked ? ReadInt(last.substr(1)).value_or(0) : 0;
}
