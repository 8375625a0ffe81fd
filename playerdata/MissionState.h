// The state of one tutorial mission, by mission id.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/enum_names.h"

class MissionState {
public:
    enum class State : std::int32_t { ToDo = 0, InProgress = 1, InStandby = 2, Complete = 3 };

    std::string id;
    State state = State::ToDo;

    // Both members go to the visitor by reference, so one visitor can read them and another can
    // fill them.
    template <class V>
    void Fields(V& v)
    {
        v("id", id);
        v("state", state);
    }
};

// Holds one pair per state, so a new enumerator needs its pair here too.
template <>
struct EnumNames<MissionState::State> {
    using S = MissionState::State;
    static constexpr std::pair<S, std::string_view> kNames[] = {
        {S::ToDo, "ToDo"}, {S::InProgress, "InProgress"}, {S::InStandby, "InStandby"}, {S::Complete, "Complete"},
    };
};
