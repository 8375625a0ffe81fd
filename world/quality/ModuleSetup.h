// Which module kinds a profile table holds and which of them take part: entry i describes module i of every
// profile of the table, so all profiles hold the same kinds in the same order. An unselected kind is neither
// applied nor found.
#pragma once

#include <typeindex>
#include <vector>

class ModuleSetup {
public:
    struct ModuleConf {
        std::type_index moduleType;
        bool selected = false;
    };

    std::vector<ModuleConf> fullModuleConfiguration;
};
