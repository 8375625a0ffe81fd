/*
 * Passes an archive's bytes from the thread that feeds them to one worker that unpacks them. Feed
 * fills a block, Hand queues it, and Pull lends the worker the oldest block and takes the emptied
 * one back for reuse. One mutex and one condition variable guard the queues and flags, while
 * filling belongs to the feeding side, so Feed, Finish and the destructor must not overlap. Finish
 * can run only once, as it joins the worker.
 */
#include "platform/asset_packs/pack_stream_unpack.h"

#include "platform/files.h"

namespace {
constexpr std::size_t kPackStreamBlock = std::size_t{256} << 10;
// Eight blocks of 256 KiB let at most 2 MiB wait before Hand blocks the feeder.
constexpr std::size_t kPackStreamMostWaiting = 8;
}  // namespace

PackStreamUnpack::PackStreamUnpack(std::string target, const PackArchiveLimits& limits) : folder(std::move(target))
{
    if (Files::DirectoryExists(folder)) Files::DeleteDirectory(folder);
    filling.reserve(kPackStreamBlock);
    worker = std::thread([this, limits] {
        PackUnpack result = UnpackPackArchive([this] { return Pull(); }, folder, limits);
        std::lock_guard lock(mutex);
        outcome = std::move(result);
        unpacked = true;
        changed.notify_all();
    });
}

PackStreamUnpack::~PackStreamUnpack()
{
    if (finished) return;
    {
        std::lock_guard lock(mutex);
        stopped = true;
    }
    changed.notify_all();
    worker.join();
    if (Files::DirectoryExists(folder)) Files::DeleteDirectory(folder);
}

void PackStreamUnpack::Feed(std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::size_t room = kPackStreamBlock - filling.size();
        const std::size_t taken = std::min(room, bytes.size());
        filling.append(bytes.data(), taken);
        bytes.remove_prefix(taken);
        if (filling.size() == kPackStreamBlock) Hand();
    }
}

// The full block to the worker, once there is room for it; dropped when the unpack has ended.
void PackStreamUnpack::Hand()
{
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return unpacked || waiting.size() < kPackStreamMostWaiting; });
    if (unpacked) {
        filling.clear();
        return;
    }
    waiting.push_back(std::move(filling));
    if (spare.empty()) {
        filling = std::string();
        filling.reserve(kPackStreamBlock);
    } else {
        filling = std::move(spare.front());
        spare.pop_front();
    }
    changed.notify_all();
}

PackUnpack PackStreamUnpack::Finish()
{
    // The last, usually partial block must be queued before ended is set, or Pull could report the
    // end without it.
    if (!filling.empty()) Hand();
    {
        std::lock_guard lock(mutex);
        ended = true;
    }
    changed.notify_all();
    worker.join();
    finished = true;
    return std::move(outcome);
}

std::string_view PackStreamUnpack::Pull()
{
    std::unique_lock lock(mutex);
    if (!reading.empty()) {
        reading.clear();
        spare.push_back(std::move(reading));
        reading = std::string();
    }
    changed.wait(lock, [this] { return stopped || ended || !waiting.empty(); });
    // Blocks still waiting after ended are handed out first; the empty view means stopped, or
    // ended and drained.
    if (stopped || waiting.empty()) return {};
    reading = std::move(waiting.front());
    waiting.pop_front();
    changed.notify_all();
    return reading;
}
