// How many collectible coins each zone gets per difficulty. A new version_id regenerates the placements.
#pragma once

#include <cstdint>

struct CigPlacements {
    // Starts at 0, like the counts below.
    std::int32_t version_id = 0;
    bool default_blueprint_pos = false;
    // Counts are held per zone and difficulty, so a new zone needs an Easy and a Hard member, each
    // with its own line in Fields.
    std::int32_t cityEasy = 0;
    std::int32_t cityHard = 0;
    std::int32_t offRoadEasy = 0;
    std::int32_t offRoadHard = 0;
    std::int32_t airportEasy = 0;
    std::int32_t airportHard = 0;
    std::int32_t transitionZonesEasy = 0;
    std::int32_t transitionZonesHard = 0;

    // The key strings repeat the member names by hand; a member without a line here is never
    // visited and keeps its default.
    template <class V>
    void Fields(V& v)
    {
        v("version_id", version_id);
        v("default_blueprint_pos", default_blueprint_pos);
        v("cityEasy", cityEasy);
        v("cityHard", cityHard);
        v("offRoadEasy", offRoadEasy);
        v("offRoadHard", offRoadHard);
        v("airportEasy", airportEasy);
        v("airportHard", airportHard);
        v("transitionZonesEasy", transitionZonesEasy);
        v("transitionZonesHard", transitionZonesHard);
    }
};
