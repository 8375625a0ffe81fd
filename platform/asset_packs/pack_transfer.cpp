/*
 * Brings one pack archive in, over HTTP or from a local folder, and ends with a single outcome for
 * the caller. Both routes drive the same State: Begin opens the unpack, Take hashes and feeds each
 * piece, then either Finish installs the result or Fail discards it. The outcome is written before
 * the answer that reads it runs on the main thread. Cancelling goes through the shared progress
 * object, while alive decides whether the caller still hears the answer.
 */
#include "platform/asset_packs/pack_transfer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <vector>

#include "platform/asset_packs/pack_stream_unpack.h"
#include "platform/files.h"
#include "platform/main_thread.h"

namespace {
constexpr double kPackTransferTimeoutSeconds = 24.0 * 3600.0;   // a whole download; stalls are the caller's to judge
constexpr double kPackTransferIdleSeconds = 120.0;
constexpr std::size_t kPackCopyChunk = std::size_t{256} << 10;
constexpr double kPackBytesPerMegabyte = 1024.0 * 1024.0;
constexpr auto kPackCopyLook = std::chrono::milliseconds(20);   // how often a paced copy looks at its cancel switch
constexpr const char* kPackWifiWaitHeader = "X-Wifi-Wait-Seconds";

PackOutcome PackHttpStatusOutcome(int status)
{
    const std::string text = "the services app answered " + std::to_string(status);
    if (status == 404) return {AssetPackError::PackUnavailable, text};
    if (status == 403) return {AssetPackError::AccessDenied, text};
    if (status == 401) return {AssetPackError::AppNotOwned, text};
    if (status == 503) return {AssetPackError::AppUnavailable, text};
    if (status >= 500) return {AssetPackError::NetworkError, text};
    return {AssetPackError::InternalError, text};
}

// A failed exchange: a reply with a status, a cut or refused connection or a cancel.
PackOutcome PackHttpOutcome(const HttpResponse& response, bool replyCame)
{
    switch (response.error) {
    case HttpErrorKind::Canceled: return {AssetPackError::Canceled, "canceled"};
    case HttpErrorKind::BodyTooLarge: return {AssetPackError::LoadingError, "the archive is larger than the manifest says"};
    default: break;
    }
    if (response.statusCode != 0) return PackHttpStatusOutcome(response.statusCode);
    // Among failures without a status, only a connection error before any reply counts as the app
    // being out of reach; after a reply it is a broken transfer.
    if (response.error == HttpErrorKind::ConnectionError && !replyCame)
        return {AssetPackError::StoreNotFound, "the services app cannot be reached: " + response.errorText};
    return {AssetPackError::NetworkError, "the transfer broke off: " + response.errorText};
}
}  // namespace

// Held jointly by the transfer, its running work and the pending answer, so it stays valid when
// the transfer is dropped before that answer runs.
struct PackTransfer::State {
    AssetPackManifestEntry pack;
    std::string installFolder;
    Done done;
    std::shared_ptr<HttpTransferProgress> progress = std::make_shared<HttpTransferProgress>();
    Sha256Stream hash;                          // the worker's only, until the outcome is posted
    std::unique_ptr<PackStreamUnpack> unpack;   // likewise
    std::atomic<bool> wifi{false};
    std::atomic<bool> replyCame{false};
    PackOutcome outcome;                // written on the worker, read on the main thread after the answer
    bool alive = true;                  // main thread only

    // The archive starts to come: it is unpacked as it arrives.
    void Begin()
    {
        // The old unpack must go before the new one is made: its destructor deletes the folder,
        // and both use the same path. A plain assignment would build the new one first and then
        // delete the folder under it.
        unpack.reset();
        unpack = std::make_unique<PackStreamUnpack>(PackInstall::UnpackFolder(installFolder, pack.name), PackInstall::Limits(pack));
    }

    void Take(std::string_view bytes)
    {
        hash.Update(bytes);
        if (unpack) unpack->Feed(bytes);
    }

    void Finish(std::uint64_t bytes)
    {
        // Without a Begin there is nothing to finish, so Install is handed an error in place of an
        // unpack result.
        const PackUnpack unpacked = unpack ? unpack->Finish() : PackUnpack{.error = "no archive came"};
        // Finish has already run on it, so this reset leaves the folder in place for Install.
        unpack.reset();
        outcome = PackInstall::Install(pack, installFolder, bytes, hash.FinishHex(), unpacked);
    }

    void Fail(PackOutcome failure)
    {
        outcome = std::move(failure);
        unpack.reset();   // what was unpacked goes with it
    }
};

PackTransfer::PackTransfer(MainThreadQueue& mainThread, const AssetPackManifestEntry& pack, std::string installFolder,
                           const PackSource& source, Done done)
    : state(std::make_shared<State>())
{
    state->pack = pack;
    state->installFolder = std::move(installFolder);
    state->done = std::move(done);
    // HTTP needs both a URL and a client; if either is missing, the archives folder is used.
    if (!source.servicesUrl.empty() && source.http) StartHttp(source);
    else StartCopy(mainThread, source);
}

PackTransfer::~PackTransfer()
{
    // The order matters: alive goes first so a pending answer stays silent, and cancel is set
    // before the join, which would otherwise last as long as the paced copy. The join also ends
    // the thread's use of the main-thread queue, which it holds by reference.
    state->alive = false;
    state->progress->cancel = true;
    handle.Release();
    if (copier.joinable()) copier.join();
}

float PackTransfer::progress() const
{
    const std::uint64_t total = state->pack.archiveSize;
    // An archive size of 0 reports 0 rather than dividing by it; 50 of 200 bytes gives 0.25.
    if (total == 0) return 0.0f;
    return std::min(1.0f, static_cast<float>(static_cast<double>(state->progress->received) / static_cast<double>(total)));
}

bool PackTransfer::waitingForWifi() const
{
    // The header's presence alone counts, not its value, and the first body byte ends the wait.
    return state->wifi && state->progress->received == 0;
}

void PackTransfer::Cancel()
{
    // Unlike the destructor, this leaves alive set, so the answer still reaches the caller.
    state->progress->cancel = true;
}

void PackTransfer::StartHttp(const PackSource& source)
{
    HttpRequest request;
    request.url = source.servicesUrl + "/packs/" + state->pack.name + std::string(kPackArchiveSuffix);
    request.timeoutSeconds = kPackTransferTimeoutSeconds;
    request.idleTimeoutSeconds = kPackTransferIdleSeconds;
    request.streamBody = true;
    request.maxFileBytes = state->pack.archiveSize;
    request.progress = state->progress;
    State* shared = state.get();   // the request's hooks run before its answer, which holds the state
    request.onReplyHead = [shared](int status, const HttpHeaders& headers) {
        shared->replyCame = true;
        shared->wifi = headers.Find(kPackWifiWaitHeader) != nullptr;
        // Only a 2xx reply opens an unpack; the body of any other reply passes through Take
        // without being written out.
        if (status >= 200 && status <= 299) shared->Begin();
    };
    request.onBodyPiece = [shared](const char* data, std::size_t size) { shared->Take(std::string_view(data, size)); };
    request.onWorker = [held = state](HttpResponse& response) {
        if (!response.ok()) return held->Fail(PackHttpOutcome(response, held->replyCame));
        held->Finish(held->progress->received);
    };
    handle = source.http->Send(std::move(request), [held = state](const HttpResponse&) {
        if (held->alive && held->done) held->done(held->outcome);
    });
}

// The build's archive copied at the simulated pace, as a download would bring it: on a worker when paced; at
// once, on the main thread's next turn, when not, so that a run on simulated time gets it at a fixed frame.
void PackTransfer::StartCopy(MainThreadQueue& mainThread, const PackSource& source)
{
    const std::string from = Files::Combine(source.archivesFolder, state->pack.name + std::string(kPackArchiveSuffix));
    const double rate = source.rateMegabytesPerSecond * kPackBytesPerMegabyte;
    const auto answer = [held = state] {
        if (held->alive && held->done) held->done(held->outcome);
    };
    if (rate <= 0.0) {
        mainThread.Post([from, held = state, answer] {
            // A transfer dropped before this turn does no work at all, so the install folder stays
            // untouched.
            if (!held->alive) return;
            CopyArchive(*held, from, 0.0);
            answer();
        });
        return;
    }
    copier = std::thread([&mainThread, from, rate, held = state, answer] {
        CopyArchive(*held, from, rate);
        mainThread.Post(answer);
    });
}

// Reads the archive in chunks into State until the end, a cancel or a read error. It runs on the
// copier thread when paced, else on the main thread, and always leaves an outcome through Finish
// or Fail.
void PackTransfer::CopyArchive(State& held, const std::string& from, double rate)
{
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return held.Fail({AssetPackError::PackUnavailable, "no archive '" + from + "'"});
    held.replyCame = true;
    held.Begin();
    const auto start = std::chrono::steady_clock::now();
    std::vector<char> buffer(kPackCopyChunk);
    std::uint64_t copied = 0;
    PackOutcome failure;
    for (;;) {
        if (held.progress->cancel) {
            failure = {AssetPackError::Canceled, "canceled"};
            break;
        }
        if (rate > 0.0) {
            // The due time is counted from the start, not from the last read, so small delays
            // don't add up. At 1 megabyte per second, the first 262144 bytes make the next read
            // due 0.25 s after the start; the wait is slept in slices of 20 ms at most, with the
            // cancel switch checked between them.
            const auto due = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                         std::chrono::duration<double>(static_cast<double>(copied) / rate));
            const auto now = std::chrono::steady_clock::now();
            if (now < due) {
                std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(due - now, kPackCopyLook));
                continue;
            }
        }
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        // Zero is the end of the file and leaves failure at None, which leads to Finish; a
        // negative result sets an error.
        if (got <= 0) {
            if (got < 0) failure = {AssetPackError::InternalError, "cannot read '" + from + "'"};
            break;
        }
        held.Take(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
        copied += static_cast<std::uint64_t>(got);
        held.progress->received = copied;
    }
    ::close(in);
    if (failure.ok()) held.Finish(copied);
    else held.Fail(std::move(failure));
}
