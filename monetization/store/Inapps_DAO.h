// The store's saved record: the date of the last VIP daily grant (none until the subscription writes one).
#pragma once

#include <optional>

#include "frame/ZAVDateTime.h"

struct Inapps_DAO {
    std::optional<ZAVDateTime> lastDateTime;
    bool dirty = false;

    template <class V>
    void Fields(V& v)
    {
        v("lastDateTime", lastDateTime);
    }
};
