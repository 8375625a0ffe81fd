// Pictures painted by code are a pure function of what they show, so each is painted once per run and kept:
// every later texture (each drive makes a new engine) copies the kept pixels. One cache per kind of picture,
// keyed by what tells its pictures apart; it may be asked from several threads.
#pragma once

#include <map>
#include <mutex>
#include <vector>

#include "platform/color.h"

template <class Key>
class PaintedOnce {
public:
    // The pixels kept for `key`, painted by `paint()` the first time it is asked for.
    template <class Paint>
    const std::vector<Color32>& Get(const Key& key, Paint&& paint)
    {
        const std::lock_guard<std::mutex> lock(guard);
        const auto found = painted.find(key);
        if (found != painted.end()) return found->second;
        return painted.emplace(key, paint()).first->second;
    }

private:
    std::mutex guard;
    std::map<Key, std::vector<Color32>> painted;
};
