// A language entry of a language list: its flag and its name.
#pragma once

#include <memory>
#include <string>

class Sprite;

struct UILanguage {
    std::shared_ptr<Sprite> spFlag;
    std::string language;
};
