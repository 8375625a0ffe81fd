/*
 * Keeps the tutorial's progress and turns its mission list into text and back. Reads, writes and
 * the text parser all go through _GetSetMissionState, which appends an id it does not find, so the
 * list keeps the order of first mention.
 */
#include "playerdata/DAO_FTUE.h"

#include "frame/GameHost.h"
#include "playerdata/ManagerSaveGame.h"
#include "platform/engine.h"
#include "platform/log.h"

void DAO_FTUE::SetFtueStarted(bool value)
{
    SetChanged(_ftueStarted, value);
    RequestSaveWhenDirty();
}

void DAO_FTUE::SetRawProgres1(float value)
{
    SetChanged(_rawProgres1, value);
    RequestSaveWhenDirty();
}

void DAO_FTUE::RequestSaveWhenDirty() const
{
    // The flag covers the whole record, so setting an unchanged value still asks for a save when
    // another field's change is waiting.
    if (!dirty()) return;
    if (ManagerSaveGame* manager = ManagerSaveGame::instance()) manager->SaveGame(false);
}

MissionState::State DAO_FTUE::_GetSetMissionState(const std::string& id, bool write, MissionState::State state)
{
    const MissionState::State forNew = write ? state : MissionState::State::ToDo;
    for (MissionState& entry : _missionState) {
        if (entry.id != id) continue;
        if (write) {
            entry.state = state;
            // A write marks the record even when the state is the same; reading a known mission
            // does not.
            SetDirty(true);
        }
        return entry.state;
    }
    _missionState.push_back({id, forNew});
    SetDirty(true);
    return forNew;
}

std::string DAO_FTUE::GetMissionStatesString() const
{
    std::string text;
    for (const MissionState& entry : _missionState) {
        text += entry.id;
        text += ',';
        text += EnumName(entry.state).value_or("");
        text += '.';
    }
    return text;
}

void DAO_FTUE::SetMissionStatesFromString(const std::string& text)
{
    std::size_t start = 0;
    for (std::size_t end = text.find('.'); end != std::string::npos; end = text.find('.', start)) {
        const std::string_view piece = std::string_view(text).substr(start, end - start);
        start = end + 1;
        const std::size_t comma = piece.find(',');
        if (comma == std::string_view::npos) continue;
        std::string_view stateName = piece.substr(comma + 1);
        stateName = stateName.substr(0, stateName.find(','));
        const std::optional<MissionState::State> state = ParseEnum<MissionState::State>(stateName);
        if (!state || !EnumName(*state)) {
            if (Engine* engine = GameHost::TryEngine()) {
                engine->log().Warning("DAO_FTUE: mission state not parsed, entry skipped: " + std::string(piece));
            }
            continue;
        }
        // Missions that the text does not mention keep their state.
        _GetSetMissionState(std::string(piece.substr(0, comma)), true, *state);
    }
}
