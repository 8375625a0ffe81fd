/*
 * Turns raw popup rows into shared rules in row order; a failing row leaves the raw rows and the
 * rules built so far in place.
 */
#include "frame/remote_config/ABTest_popups.h"

#include "monetization/store/PopupBehaviour.h"

RemoteBuildResult ABTest_popups::Initialize()
{
    popupBehaviours.clear();
    for (const Pop_ups_Item& row : popups) {
        std::optional<PopupBehaviour> rule = PopupBehaviour::FromRow(row);
        if (!rule) return RemoteBuildResult::Fail("'" + row.pop_up_id + "' is no popup type");
        popupBehaviours.push_back(std::make_shared<PopupBehaviour>(std::move(*rule)));
    }
    popups.clear();
    return RemoteBuildResult::Ok();
}
