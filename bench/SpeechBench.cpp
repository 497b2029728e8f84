// The costs of speaking and listening that the show feels: from a text to its
// first chunk of sound, and a whole announcement (synthesis, temp.pcm,
// temp.wav) before the player gets it, for the longest text the show says;
// from the end of listening to the recognised word for three seconds of
// sound; and what listening costs while the host speaks. All run on the
// window's thread.

#include "TempFolder.h"
#include "base/Gbk.h"
#include "speech/Announcer.h"
#include "speech/BuiltInTemplates.h"
#include "speech/CommandWordRecognizer.h"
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

// Three seconds of a quiet room with "开始" in the middle, by a speaker the
// shipped examples never heard.
std::string threeSecondsWithTheWord() {
    EspeakSynthesis speaker({"m2", 160, 45});
    std::vector<std::int16_t> word;
    speaker.synthesize(SpeechTexts::StartWord(), word);
    std::vector<std::int16_t> room(3 * 16000);
    unsigned noise = 1;
    for (auto& s : room) {
        noise = noise * 1103515245u + 12345u;
        s = std::int16_t(int((noise >> 16) & 0x3F) - 32);
    }
    const std::size_t at = (room.size() - word.size()) / 2;
    for (std::size_t i = 0; i < word.size(); ++i) {
        room[at + i] = std::int16_t(room[at + i] + word[i]);
    }
    return std::string(reinterpret_cast<const char*>(room.data()), room.size() * 2);
}

void ListeningEndToResult(benchmark::State& state) {
    SpeechClient client(nullptr,
                        std::make_unique<CommandWordRecognizer>(BuiltInCommandTemplates()));
    client.LoginForRecognition(SpeechParams::Login());
    const std::string sound = threeSecondsWithTheWord();
    std::string heard;
    for (auto _ : state) {
        state.PauseTiming();
        int error = 0, ep = 0, rec = 0;
        const SpeechClient::Session session =
            client.BeginRecognitionSession(nullptr, SpeechParams::Recognition(), error);
        for (std::size_t at = 0; at < sound.size(); at += 4096) {
            const std::size_t n = std::min<std::size_t>(4096, sound.size() - at);
            client.WriteAudio(session, sound.data() + at, unsigned(n), 2, ep, rec);
        }
        state.ResumeTiming();
        client.WriteAudio(session, nullptr, 0, 4, ep, rec);
        int status = 0;
        const char* text = client.GetResult(session, status, 5000, error);
        heard = text ? text : "";
        state.PauseTiming();
        client.EndRecognitionSession(session, nullptr);
        state.ResumeTiming();
    }
    if (heard != SpeechTexts::StartWord()) {
        state.SkipWithError("the word was not heard");
    }
}
BENCHMARK(ListeningEndToResult)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One second of captured sound handed over in 4096-byte chunks, as while the
// host speaks: the share of a core listening takes is this time per second.
void ListeningPerSecondOfSound(benchmark::State& state) {
    SpeechClient client(nullptr,
                        std::make_unique<CommandWordRecognizer>(BuiltInCommandTemplates()));
    client.LoginForRecognition(SpeechParams::Login());
    const std::string second = threeSecondsWithTheWord().substr(0, 32000);
    int error = 0, ep = 0, rec = 0;
    SpeechClient::Session session =
        client.BeginRecognitionSession(nullptr, SpeechParams::Recognition(), error);
    int seconds = 0;
    for (auto _ : state) {
        for (std::size_t at = 0; at < second.size(); at += 4096) {
            const std::size_t n = std::min<std::size_t>(4096, second.size() - at);
            client.WriteAudio(session, second.data() + at, unsigned(n), 2, ep, rec);
        }
        if (++seconds == 60) { // a fresh session before the kept minute fills
            state.PauseTiming();
            client.EndRecognitionSession(session, nullptr);
            session = client.BeginRecognitionSession(nullptr, SpeechParams::Recognition(), error);
            seconds = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(ListeningPerSecondOfSound)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
