#include "engine/assets/PngDecoder.hpp"

#include "tests/support/TempPath.hpp"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

std::filesystem::path TwoByOnePng(const char* name) {
    const std::filesystem::path file = ::test_support::TempPath(name);
    const std::vector<std::uint8_t> pixels = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_TRUE(WritePng(file, 2, 1, pixels));
    return file;
}

// The work after a decode is done before the ticket counts as done, so
// whoever waited sees what it wrote; waiting leaves the picture to be taken.
TEST(PngDecoderTest, WorkAfterTheDecodeIsDoneBeforeTheTicketIs) {
    const std::filesystem::path file = TwoByOnePng("spritz_decoder_after.png");
    PngDecoder decoder(2);
    int measuredWidth = 0;
    const PngDecoder::Ticket ticket = decoder.Submit(file, [&](PngImage& image) {
        measuredWidth = image.width;
        image.pixels[0] = 99;
    });
    decoder.Wait(ticket);
    EXPECT_EQ(measuredWidth, 2);
    const auto image = decoder.Take(ticket);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixels, (std::vector<std::uint8_t>{99, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_FALSE(decoder.Take(ticket)) << "a picture is taken once";
    decoder.Wait(ticket); // a ticket already taken does not block
}

// A file waited for before any worker started it is decoded by the waiting
// thread at once, not after the files ahead of it; one put first is started
// before those.
TEST(PngDecoderTest, AFileWaitedForIsDecodedByTheWaiterAndOnePutFirstGoesFirst) {
    const std::filesystem::path file = TwoByOnePng("spritz_decoder_order.png");
    PngDecoder decoder(1);
    std::mutex gate;
    std::unique_lock closed(gate);
    std::atomic<bool> blocking{false};
    // The one worker is held by the first file until the test lets it go.
    decoder.Submit(file, [&](PngImage&) {
        blocking = true;
        std::lock_guard wait(gate);
    });
    std::vector<int> order;
    std::mutex orderMutex;
    const auto note = [&](int which) {
        return [&, which](PngImage&) {
            std::lock_guard lock(orderMutex);
            order.push_back(which);
        };
    };
    decoder.Submit(file, note(1));
    std::thread::id ranOn;
    const PngDecoder::Ticket waited =
        decoder.Submit(file, [&](PngImage&) { ranOn = std::this_thread::get_id(); });
    decoder.Submit(file, note(2), PngDecoder::Place::First);
    while (!blocking) {
        std::this_thread::yield();
    }
    ASSERT_TRUE(decoder.Take(waited));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    closed.unlock();
    // Left to the worker (waiting here could decode them on this thread).
    for (;;) {
        std::lock_guard lock(orderMutex);
        if (order.size() == 2) {
            break;
        }
    }
    std::lock_guard lock(orderMutex);
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
}

// Closed, the decoder keeps what it decoded and its workers finish the
// queue; a file that comes after is still decoded (by whoever waits for it
// once the workers have left).
TEST(PngDecoderTest, AClosedDecoderFinishesItsQueueAndStillDecodesLateFiles) {
    const std::filesystem::path file = TwoByOnePng("spritz_decoder_closed.png");
    PngDecoder decoder(2);
    std::vector<PngDecoder::Ticket> queued;
    for (int i = 0; i < 6; ++i) {
        queued.push_back(decoder.Submit(file));
    }
    decoder.Close();
    for (const PngDecoder::Ticket ticket : queued) {
        const auto image = decoder.Take(ticket);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, 2);
    }
    const auto late = decoder.Take(decoder.Submit(file));
    ASSERT_TRUE(late);
    EXPECT_EQ(late->height, 1);
}

// Held back, the workers start only the files put first; the others wait
// for the release, unless waited for.
TEST(PngDecoderTest, HeldBackOnlyFilesPutFirstStartUntilTheRelease) {
    const std::filesystem::path file = TwoByOnePng("spritz_decoder_held.png");
    PngDecoder decoder(2);
    decoder.HoldBack(true);
    std::atomic<int> lastDecoded{0};
    const PngDecoder::Ticket last = decoder.Submit(file, [&](PngImage&) { ++lastDecoded; });
    const PngDecoder::Ticket first = decoder.Submit(file, {}, PngDecoder::Place::First);
    decoder.Wait(first); // decoded by a worker or here: either way at once
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(decoder.IsDone(last));
    EXPECT_EQ(lastDecoded, 0);
    decoder.HoldBack(false);
    while (!decoder.IsDone(last)) {
        std::this_thread::yield();
    }
    EXPECT_EQ(lastDecoded, 1);
    EXPECT_TRUE(decoder.Take(last));
}

TEST(PngDecoderTest, AFileThatDoesNotDecodeSkipsTheWorkAndGivesNothing) {
    const std::filesystem::path missing = ::test_support::TempPath("spritz_decoder_missing.png");
    std::filesystem::remove(missing);
    PngDecoder decoder(1);
    std::atomic<bool> ran{false};
    const PngDecoder::Ticket ticket = decoder.Submit(missing, [&](PngImage&) { ran = true; });
    decoder.Wait(ticket);
    EXPECT_FALSE(decoder.Take(ticket));
    EXPECT_FALSE(ran);
    EXPECT_FALSE(decoder.Take(ticket + 1)) << "an unknown ticket gives nothing without waiting";
}

} // namespace
} // namespace engine
