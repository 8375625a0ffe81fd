// What a search asks for: its queue and the private room code ("" for a quick match, sent as "public").
#pragma once

#include <string>

#include "multiplayer/match/QueueName.h"

struct MatchTicketProperties {
    QueueName queue = QueueName::freeMode;
    std::string pass;

    // The ticket's "Checklist" entry.
    std::string Checklist() const { return pass.empty() ? "public" : pass; }
};
