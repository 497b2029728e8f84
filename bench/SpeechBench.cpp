// The costs of speaking that the show feels: from a text to its first chunk of
// sound, and a whole announcement (synthesis, temp.pcm, temp.wav) before the
// player gets it. Both run on the window's thread. The text is the longest
// the show says.

#include "TempFolder.h"
#include "base/Gbk.h"
#include "speech/Announcer.h"
#include "speech/EspeakSynthesis.h"
#include "speech/SpeechClient.h"
#include "speech/SpeechErrorLatch.h"
#include "speech/SpeechParams.h"
#include "speech/SpeechTexts.h"

#include <benchmark/benchmark.h>

namespace {

void TextToFirstChunk(benchmark::State& state) {
    SpeechClient client(std::make_unique<EspeakSynthesis>(), nullptr);
    const std::string& text = SpeechTexts::QuietPlease();
    for (auto _ : state) {
        client.LoginForSynthesis(SpeechParams::Login());
        int error = 0;
        const SpeechClient::Session session =
            client.BeginSynthesisSession(SpeechParams::Synthesis(), error);
        client.PutText(session, text, SpeechParams::Synthesis());
        unsigned length = 0;
        int status = 0;
        benchmark::DoNotOptimize(client.GetAudio(session, length, status, error));
        if (error || length == 0) {
            state.SkipWithError("no sound");
            break;
        }
        state.PauseTiming();
        client.EndSynthesisSession(session, nullptr);
        client.LogoutAfterSynthesis();
        state.ResumeTiming();
    }
}
BENCHMARK(TextToFirstChunk)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void WholeAnnouncement(benchmark::State& state) {
    TempFolder tmp;
    SpeechClient client(std::make_unique<EspeakSynthesis>(), nullptr);
    SpeechErrorLatch latch;
    std::string status;
    int played = 0;
    Announcer announcer(client, latch, status, tmp.path(),
                        [&played](const std::filesystem::path&) { ++played; });
    for (auto _ : state) {
        announcer.Announce(SpeechTexts::QuietPlease());
    }
    if (status != SpeechTexts::Synthesised()) {
        state.SkipWithError("the announcement failed");
    }
    state.counters["wav_bytes"] = double(std::filesystem::file_size(announcer.wavFile()));
}
BENCHMARK(WholeAnnouncement)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
