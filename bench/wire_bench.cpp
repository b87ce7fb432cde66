// Unpacking per frame with few and with very many frames waiting, and packing a short message.
#include <vector>

#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "net/wire/encryption.h"
#include "net/wire/game_net_packer.h"
#include "net/wire/game_net_unpacker.h"

namespace {

constexpr std::size_t kMessageLength = 30;  // a typical request or notice

// Builds one frame as the unpacker takes it: a two-byte length, low byte first, then the encoded
// message. The length leaves out its own two bytes; an encoded size of 300 would be written as
// 0x2C, 0x01.
std::vector<std::uint8_t> shortFrame() {
    std::vector<std::uint8_t> message(kMessageLength, 0x21);
    std::vector<std::uint8_t> frame(2 + CEncryption::kWorkBufferSize);
    int length = CEncryption::kWorkBufferSize;
    const int encoded = g_encrypt.Encode(message.data(), static_cast<int>(message.size()), frame.data() + 2, length);
    frame[0] = static_cast<std::uint8_t>(encoded);
    frame[1] = static_cast<std::uint8_t>(encoded >> 8);
    // Cuts off the unused room, because the caller copies frame.size() bytes for each frame and
    // would otherwise put filler between them.
    frame.resize(static_cast<std::size_t>(encoded) + 2);
    return frame;
}

// Argument: frames waiting, 0 for as many as the accumulation buffer holds. Time is per frame.
void unpackWaitingFrames(benchmark::State& state) {
    const auto frame = shortFrame();
    // The division rounds down, so the stream ends on a whole frame: a buffer of 1000 bytes would
    // take 29 frames of 34 bytes.
    const std::size_t frames = state.range(0) > 0 ? static_cast<std::size_t>(state.range(0))
                                                  : CGameNetUnPacker::kAccumulationSize / frame.size();
    std::vector<std::uint8_t> stream;
    stream.reserve(frames * frame.size());
    for (std::size_t i = 0; i < frames; ++i)
        stream.insert(stream.end(), frame.begin(), frame.end());

    auto unpacker = std::make_unique<CGameNetUnPacker>();
    std::size_t delivered = 0;
    const Net::RecvCallback count = [&delivered](const std::uint8_t*, std::uint32_t) { ++delivered; };
    for (auto _ : state) {
        // Refilling is kept out of the time. Each UnPack() has to use up the whole batch, or the
        // next one would not fit when the stream fills the buffer.
        state.PauseTiming();
        unpacker->AddDataAndAutoRecyle(stream.data(), static_cast<std::uint32_t>(stream.size()));
        state.ResumeTiming();
        unpacker->UnPack(count);
    }
    // The count runs over all iterations, so 100 frames in 1000 iterations must give 100000
    // deliveries; a lost or repeated frame turns the result into an error.
    if (delivered != frames * state.iterations()) state.SkipWithError("frames went missing");
    state.SetItemsProcessed(static_cast<std::int64_t>(frames * state.iterations()));
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(unpackWaitingFrames)->Arg(100)->Arg(0)->Unit(benchmark::kMicrosecond);

void packShortMessage(benchmark::State& state) {
    CGameNetPacker packer;
    const std::vector<std::uint8_t> message(kMessageLength, 0x21);
    std::uint8_t* block = nullptr;
    std::uint32_t length = 0;
    // Read after the message is built, so only the loop is counted. An allocation made once, in
    // the first round, is spread over all iterations and nearly vanishes from the average.
    const long before = allocationCount();
    for (auto _ : state) {
        packer.AddData(message.data(), static_cast<std::uint32_t>(message.size()));
        packer.Pack(&block, &length);
        // Counts as a use of the result, so the compiler cannot drop the packing as dead code.
        benchmark::DoNotOptimize(block);
    }
    state.counters["allocations_per_message"] =
        static_cast<double>(allocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(packShortMessage);

}  // namespace
