/*
 * Loads a board's scores, cuts them down to the best rows and writes them as text into a pop-up.
 * ShowBoard waits for the service and hands the scores to Setup, where IsTimeBoard decides both
 * the sort direction in TopTen and the number format in RowText.
 */
#include "playerdata/social/LeaderboardPanel.h"

#include <algorithm>
#include <cstdio>

#include "platform/ui_text.h"
#include "playerdata/social/ManagerLeaderboard.h"
#include "ui/navigation/UINavigationManager.h"

void LeaderboardPanel::ShowBoard(LocalGamesServices& service, const std::string& boardId)
{
    // The id is captured by copy, because the callback may run after the caller's string is gone.
    service.LoadBoard(boardId, [boardId](bool success, const std::vector<BoardScore>& scores) {
        if (!success) return;
        UINavigationManager* navigation = UINavigationManager::instance();
        LeaderboardPanel* panel = navigation ? navigation->ShowPopUp<LeaderboardPanel>() : nullptr;
        if (panel) panel->Setup(boardId, scores);
    });
}

std::vector<BoardScore> LeaderboardPanel::TopTen(const std::vector<BoardScore>& scores, bool lowestFirst)
{
    const auto better = [lowestFirst](std::int64_t a, std::int64_t b) { return lowestFirst ? a < b : a > b; };
    std::vector<BoardScore> best;
    for (const BoardScore& entry : scores) {
        // With highest first, the reports A 5, B 7, A 9 leave A 9 and B 7. A better score
        // overwrites the kept one in place, so the entry stays where its account first appeared.
        const auto same = std::find_if(best.begin(), best.end(), [&entry](const BoardScore& kept) { return kept.account == entry.account; });
        if (same == best.end()) best.push_back(entry);
        else if (better(entry.score, same->score)) same->score = entry.score;
    }
    std::stable_sort(best.begin(), best.end(), [&better](const BoardScore& a, const BoardScore& b) { return better(a.score, b.score); });
    // The cut comes after merging and sorting, so a good score late in the input can still push
    // out a weaker one.
    if (best.size() > kRows) best.resize(kRows);
    return best;
}

bool LeaderboardPanel::IsTimeBoard(const std::string& boardId)
{
    for (const std::string* trial : {&ManagerLeaderboard::LEADERBOARDID_TRIAL_1, &ManagerLeaderboard::LEADERBOARDID_TRIAL_2,
                                     &ManagerLeaderboard::LEADERBOARDID_TRIAL_3, &ManagerLeaderboard::LEADERBOARDID_TRIAL_4}) {
        if (boardId == *trial) return true;
    }
    return false;
}

std::string LeaderboardPanel::RowText(std::size_t rank, const BoardScore& entry, bool time)
{
    char score[48];
    // A stored 83456 reads as "83.456 s".
    if (time) std::snprintf(score, sizeof score, "%.3f s", static_cast<double>(entry.score) / 1000.0);
    else std::snprintf(score, sizeof score, "%lld", static_cast<long long>(entry.score));
    return std::to_string(rank) + ". " + entry.account + "   " + score;
}

void LeaderboardPanel::Setup(const std::string& boardId, const std::vector<BoardScore>& scores)
{
    const bool time = IsTimeBoard(boardId);
    std::string rows;
    const std::vector<BoardScore> top = TopTen(scores, time);
    // The line break goes before each row but the first, which leaves none at the end.
    for (std::size_t i = 0; i < top.size(); ++i) rows += (i ? "\n" : "") + RowText(i + 1, top[i], time);
    if (Text* title = lbTitle.get()) title->SetText(boardId);
    if (Text* list = lbRows.get()) list->SetText(rows.empty() ? "-" : rows);
}
