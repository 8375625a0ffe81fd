// Downloads into a file, or streamed to a hook: past the in-memory cap, with the bytes, the length and a running hook seen as they
// arrive, a cancel that cuts even a peer that has gone silent, and a full disk named as such.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "HttpTestServers.h"
#include "platform/files.h"
#include "platform/hash.h"
#include "platform/support/temp_folder.h"

namespace {
using namespace std::chrono_literals;

// Three MiB and 17 bytes: the odd tail makes the last piece a short one, so code that counts only
// whole 64 KiB blocks would get the length wrong.
constexpr std::size_t kDownloadBytes = 3 * 1024 * 1024 + 17;

// Gives up as soon as a write fails, which is how the script ends when the client drops the
// connection early, as in the capped downloads.
void SendPackLikeBody(RawServer::Peer& peer)
{
    if (!peer.Write("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kDownloadBytes) + "\r\nX-Kind: pack\r\n\r\n")) return;
    const std::string piece(64 * 1024, 'd');
    // 48 full pieces make exactly 3 MiB; on the 49th turn 17 bytes remain, so min() cuts the piece
    // to 17 and the body matches its Content-Length.
    for (std::size_t sent = 0; sent < kDownloadBytes; sent += piece.size())
        if (!peer.Write(std::string_view(piece).substr(0, std::min(piece.size(), kDownloadBytes - sent)))) return;
}

// Declares 1000000 bytes but sends 1000, so the client is left waiting for a body that has begun
// and does not go on.
void SendHeadThenGoSilent(RawServer::Peer& peer)
{
    if (!peer.Write("HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n" + std::string(1000, 's'))) return;
    // At most 100 pauses of 50 ms, about 5 s of silence. Tests that expect an early end use bounds
    // below this, so the peer's own ending cannot pass for the client's.
    for (int i = 0; i < 100 && peer.Pause(50ms);) ++i;
}
}  // namespace

TEST_F(HttpFixture, ADownloadGoesToItsFilePastTheMemoryCapWithItsProgressAndAHookOnEveryPiece)
{
    TempFolder folder;
    RawServer peer(SendPackLikeBody);
    auto progress = std::make_shared<HttpTransferProgress>();
    auto hash = std::make_shared<Sha256Stream>();
    std::string kind;
    // The in-memory cap is 1 KiB while the body is over 3 MiB: the fetch can succeed only if that
    // cap is not applied to a body that goes to a file.
    HttpRequest request{.url = peer.Url("/packs/hd_assets.pack"), .maxBodyBytes = 1024};
    request.bodyFile = folder / "new/incoming";   // its folder made as the body comes
    request.progress = progress;
    request.onReplyHead = [&kind](int status, const HttpHeaders& headers) {
        if (status == 200 && headers.Find("x-kind")) kind = *headers.Find("x-kind");
    };
    // The lambda holds its own reference to the hash, so the stream is still there for FinishHex
    // after the request has been moved away.
    request.onBodyPiece = [hash](const char* data, std::size_t size) { hash->Update(std::string_view(data, size)); };
    const HttpResponse response = Fetch(std::move(request));
    ASSERT_TRUE(response.ok()) << response.errorText;
    EXPECT_TRUE(response.body.empty()) << "the body is in the file, not in memory";
    EXPECT_EQ(progress->received.load(), kDownloadBytes);
    EXPECT_EQ(progress->length.load(), kDownloadBytes);
    EXPECT_EQ(kind, "pack");
    const std::string expected(kDownloadBytes, 'd');
    // Hashing the pieces as they came must equal hashing the whole body at once, which fails if a
    // piece is lost, repeated or handed over out of order.
    EXPECT_EQ(hash->FinishHex(), Sha256Hex(AsByteView(expected)));
    EXPECT_EQ(Files::Size(folder / "new/incoming").value, kDownloadBytes);

    const HttpResponse refused = Fetch({.url = server.Url("/missing"), .bodyFile = folder / "not-made"});
    EXPECT_EQ(refused.error, HttpErrorKind::ProtocolError);
    EXPECT_EQ(refused.statusCode, 404);
    EXPECT_FALSE(std::filesystem::exists(folder / "not-made")) << "only a 2xx body goes to the file";

    // The same 3 MiB body against a file cap of 1 MiB; maxBodyBytes is left at its default here.
    HttpRequest capped{.url = peer.Url(), .bodyFile = folder / "capped"};
    capped.maxFileBytes = 1024 * 1024;
    EXPECT_EQ(Fetch(std::move(capped)).error, HttpErrorKind::BodyTooLarge) << "a download has its own cap";
}

TEST_F(HttpFixture, AStreamedDownloadHandsItsBodyOnlyToItsHookUnderItsOwnCapAndCountsAsADownload)
{
    RawServer peer(SendPackLikeBody);
    auto progress = std::make_shared<HttpTransferProgress>();
    std::uint64_t handed = 0;
    HttpRequest request{.url = peer.Url(), .maxBodyBytes = 1024};
    request.streamBody = true;
    request.progress = progress;
    request.onBodyPiece = [&handed](const char*, std::size_t size) { handed += size; };
    // Asked before the request is moved into Fetch: streaming alone, with no bodyFile, already
    // makes a request a download.
    EXPECT_TRUE(request.download());
    const HttpResponse response = Fetch(std::move(request));
    ASSERT_TRUE(response.ok()) << response.errorText;
    EXPECT_TRUE(response.body.empty());
    // The hook is the sole receiver of the bytes, so its sum must reach the full length although
    // maxBodyBytes is 1024.
    EXPECT_EQ(handed, kDownloadBytes);
    EXPECT_EQ(progress->received.load(), kDownloadBytes);

    // Streaming without a hook is allowed, and maxFileBytes limits it even though no file is
    // written.
    HttpRequest capped{.url = peer.Url(), .streamBody = true, .maxFileBytes = 1024 * 1024};
    EXPECT_EQ(Fetch(std::move(capped)).error, HttpErrorKind::BodyTooLarge);
    std::uint64_t refusedPieces = 0;
    HttpRequest missing{.url = server.Url("/missing"), .streamBody = true};
    missing.onBodyPiece = [&refusedPieces](const char*, std::size_t size) { refusedPieces += size; };
    const HttpResponse refused = Fetch(std::move(missing));
    EXPECT_EQ(refused.statusCode, 404);
    EXPECT_EQ(refusedPieces, 0u) << "only a 2xx body is streamed";
}

TEST_F(HttpFixture, ACancelledDownloadEndsSoonEvenWhileThePeerIsSilent)
{
    TempFolder folder;
    RawServer silent(SendHeadThenGoSilent);
    auto progress = std::make_shared<HttpTransferProgress>();
    std::optional<HttpResponse> answer;
    HttpRequest request{.url = silent.Url(), .timeoutSeconds = 30, .bodyFile = folder / "incoming"};
    request.progress = progress;
    HttpRequestHandle handle = client.Send(std::move(request), [&answer](const HttpResponse& response) { answer = response; });
    // Waiting for all 1000 bytes puts the peer in its silent stretch, so no further data can wake
    // the transfer when the cancel is set.
    ASSERT_TRUE(DrainUntil([&] { return progress->received.load() == 1000; }));
    const auto cancelled = std::chrono::steady_clock::now();
    // The cancel goes through the shared progress object, which the test still holds after the
    // request was moved into Send.
    progress->cancel = true;
    // Two seconds is well under the peer's 5 s of silence and the 30 s time-out, so neither of
    // those can be what ends the transfer.
    ASSERT_TRUE(DrainUntil([&] { return answer.has_value(); }, 2s));
    EXPECT_EQ(answer->error, HttpErrorKind::Canceled) << answer->errorText;
    EXPECT_LT(std::chrono::steady_clock::now() - cancelled, 2s);
}

TEST_F(HttpFixture, AFullDiskFailsTheDownloadWithItsErrorNumber)
{
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this machine";
    RawServer peer(SendPackLikeBody);
    // On Linux /dev/full opens normally and fails each write with ENOSPC, so the error arises
    // while the body is being written, not when the file is opened.
    const HttpResponse response = Fetch({.url = peer.Url(), .bodyFile = "/dev/full"});
    EXPECT_EQ(response.error, HttpErrorKind::FileError) << response.errorText;
    EXPECT_EQ(response.fileErrorNumber, ENOSPC);
}

TEST_F(HttpFixture, AnIdleTimeOutEndsATransferThatStopsWellBeforeItsDeadline)
{
    TempFolder folder;
    RawServer silent(SendHeadThenGoSilent);
    HttpRequest request{.url = silent.Url(), .timeoutSeconds = 30, .bodyFile = folder / "incoming"};
    // Far below the 30 s deadline: once the 1000 bytes are in, 0.3 s without data must be enough
    // to end the request.
    request.idleTimeoutSeconds = 0.3;
    const auto started = std::chrono::steady_clock::now();
    const HttpResponse response = Fetch(std::move(request));
    EXPECT_NE(response.error, HttpErrorKind::None);
    // The bound of 4 s lies under the 5 s after which the peer stops by itself, so a pass means
    // the idle time-out did the work.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);
}

TEST_F(HttpFixture, InLockstepADownloadIsNotWaitedForAndAnswersWhenItEnds)
{
    TempFolder folder;
    RawServer silent(SendHeadThenGoSilent);
    // Switched on before the request is sent, so the download below starts with lockstep answering
    // already in force.
    client.AnswerInLockstep();
    auto progress = std::make_shared<HttpTransferProgress>();
    std::optional<HttpResponse> answer;
    HttpRequest request{.url = silent.Url(), .timeoutSeconds = 30, .bodyFile = folder / "incoming"};
    request.progress = progress;
    HttpRequestHandle download = client.Send(std::move(request), [&answer](const HttpResponse& response) { answer = response; });
    ASSERT_TRUE(DrainUntil([&] { return progress->received.load() == 1000; }));
    const auto started = std::chrono::steady_clock::now();
    // Called with the download known to be open and its peer silent: waiting for it would take
    // seconds, and the check below allows one.
    client.AwaitAnswers();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s) << "a frame does not wait for a download";
    EXPECT_FALSE(answer.has_value());
    // Ends the transfer early; DrainUntil alone must then deliver the answer, as AwaitAnswers is
    // not called again.
    progress->cancel = true;
    ASSERT_TRUE(DrainUntil([&] { return answer.has_value(); }, 2s)) << "its answer comes without an AwaitAnswers";
    EXPECT_EQ(answer->error, HttpErrorKind::Canceled);
}
