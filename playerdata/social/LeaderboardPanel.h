// The board the player asked to see, in the window: its title and its top ten, one row per account (each
// account's best score), best first; a trial board's times (milliseconds) go lowest first and read as seconds.
// Its one button closes it. A headless run shows no board: the service logs it.
#pragma once

#include <string>
#include <vector>

#include "platform/games_services.h"
#include "platform/object.h"
#include "ui/navigation/NavPopUp.h"

class Text;

class LeaderboardPanel : public NavPopUp {
public:
    static constexpr std::size_t kRows = 10;

    // Loads the board from the service and opens the panel on it once it is in; nothing when the load fails.
    static void ShowBoard(LocalGamesServices& service, const std::string& boardId);
    // The rows of a board: each account's best, best first (equal scores: the earlier report first), at most ten.
    static std::vector<BoardScore> TopTen(const std::vector<BoardScore>& scores, bool lowestFirst);
    static bool IsTimeBoard(const std::string& boardId);
    static std::string RowText(std::size_t rank, const BoardScore& entry, bool time);

    void Setup(const std::string& boardId, const std::vector<BoardScore>& scores);

    Ref<Text> lbTitle;
    Ref<Text> lbRows;
};
