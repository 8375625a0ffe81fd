// platform/asset_packs/pack_stream_unpack.h: a pack archive unpacked while it arrives. The bytes handed in are
// collected into large blocks and read by a worker of its own, which checks and writes the entries under the
// same rules as a whole archive (pack_archive.h) into a fresh folder. Only a few blocks wait at a time: a
// writer that falls behind holds up whoever hands the bytes in. Inside the pack store only.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/asset_packs/pack_archive.h"

class PackStreamUnpack {
public:
    // Starts the unpack into `folder`, which is made new (one left from before is deleted first).
    PackStreamUnpack(std::string folder, const PackArchiveLimits& limits);
    // Without Finish, the unpack stops and the folder is deleted.
    ~PackStreamUnpack();
    PackStreamUnpack(const PackStreamUnpack&) = delete;
    PackStreamUnpack& operator=(const PackStreamUnpack&) = delete;

    // The archive's next bytes. Once the unpack has ended (the archive's end, or a refusal) they are dropped.
    void Feed(std::string_view bytes);
    // The archive is all in: waits for the unpack and gives its outcome. The folder is the caller's from here.
    PackUnpack Finish();

private:
    void Hand();
    std::string_view Pull();

    std::string folder;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::string> waiting;   // full blocks, oldest first
    std::deque<std::string> spare;     // emptied blocks for the feeder to fill again
    std::string filling;               // the feeder's
    std::string reading;               // the worker's, until its next pull
    bool ended = false;                // no more bytes come
    bool stopped = false;              // the unpack is to stop at once
    bool unpacked = false;             // the worker has its outcome
    bool finished = false;             // Finish ran
    PackUnpack outcome;
    std::thread worker;
};
