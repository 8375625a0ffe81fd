# The ads keep their own list in ads/ (paths relative to monetization/).
include("${CMAKE_CURRENT_LIST_DIR}/ads/sources.cmake")
# The store, its popups and the daily reward keep their own list in store/ (paths relative to monetization/).
include("${CMAKE_CURRENT_LIST_DIR}/store/sources.cmake")
