/*
 * Exercises SpeechClient, a session-based synthesis and recognition interface that answers with
 * numeric codes, over two fake engines with predictable output. RampSynthesis turns n bytes of
 * text into n×1000 samples counting up from zero. CountingRecognition answers with the number of
 * samples it got and counts its calls. ClientRig hands both engines to the client and keeps a
 * pointer to the recognizer. Each test logs in, begins a session, feeds it, reads the result and
 * ends it, while the error tests break that order or pass bad handles, sizes and parameters.
 */
#include "speech/SpeechClient.h"

#include "speech/SpeechCodes.h"
#include "speech/SpeechParams.h"

#include <gtest/gtest.h>
#include <numeric>

namespace {

// Speaks a ramp of as many samples as the text has bytes times 1000.
class RampSynthesis : public SynthesisEngine {
public:
    int synthesize(std::string_view text, std::vector<std::int16_t>& samples) override {
        // For seven bytes this is 7000 samples, 0..6999, which fit in int16 and let the test
        // rebuild the expected sound with the same iota.
        samples.resize(text.size() * 1000);
        std::iota(samples.begin(), samples.end(), std::int16_t{0});
        return 0;
    }
};

// Hears the number of samples it was given.
class CountingRecognition : public RecognitionEngine {
public:
    int recognize(const std::vector<std::int16_t>& samples, std::string& text) override {
        ++calls;
        // Empty input gives empty text rather than "0".
        text = samples.empty() ? "" : std::to_string(samples.size());
        return 0;
    }
    int calls = 0;
};

struct ClientRig {
    ClientRig() {
        auto recognition = std::make_unique<CountingRecognition>();
        // The raw pointer is taken before ownership moves into the client, and it stays valid only
        // while client lives.
        heard = recognition.get();
        client = std::make_unique<SpeechClient>(std::make_unique<RampSynthesis>(),
                                                std::move(recognition));
    }
    CountingRecognition* heard;
    std::unique_ptr<SpeechClient> client;
};

} // namespace

TEST(SpeechClient, SynthesisHandsOutTheWholeSoundInChunksUntilStatusTwo) {
    ClientRig rig;
    SpeechClient& c = *rig.client;
    ASSERT_EQ(c.LoginForSynthesis(SpeechParams::Login()), 0);
    int error = -1;
    const SpeechClient::Session s = c.BeginSynthesisSession(SpeechParams::Synthesis(), error);
    ASSERT_EQ(error, 0);
    ASSERT_EQ(c.PutText(s, "abcdefg", SpeechParams::Synthesis()), 0);

    std::string sound;
    int status = 0;
    int chunks = 0;
    // The loop stops at kDone, and the cap of 100 chunks ends it if that status never arrives.
    while (status != SynthStatus::kDone && chunks < 100) {
        unsigned length = 0;
        const void* data = c.GetAudio(s, length, status, error);
        ASSERT_EQ(error, 0);
        ASSERT_LE(length, SpeechClient::kChunkBytes);
        sound.append(static_cast<const char*>(data), length);
        ++chunks;
    }
    EXPECT_EQ(sound.size(), 7000u * 2);
    // The chunks are 6400 + 6400 + 1200 bytes, so only the last one is shorter.
    EXPECT_EQ(chunks, 3); // 14000 bytes in pieces of 6400
    std::vector<std::int16_t> samples(7000);
    std::iota(samples.begin(), samples.end(), std::int16_t{0});
    EXPECT_EQ(sound, std::string(reinterpret_cast<const char*>(samples.data()), 14000));

    EXPECT_EQ(c.EndSynthesisSession(s, nullptr), 0);
    EXPECT_EQ(c.LogoutAfterSynthesis(), 0);
}

TEST(SpeechClient, CallsOutOfOrderOrWithBadArgumentsGiveCodes) {
    ClientRig rig;
    SpeechClient& c = *rig.client;
    int error = 0;
    unsigned length = 0;
    int status = 0;
    // No login yet.
    EXPECT_EQ(c.BeginSynthesisSession(SpeechParams::Synthesis(), error), SpeechClient::kNoSession);
    // Before LoginForSynthesis succeeds, begin returns kNoSession and reports kNotInit, and so
    // does logout.
    EXPECT_EQ(error, SpeechCode::kNotInit);
    EXPECT_EQ(c.LogoutAfterSynthesis(), SpeechCode::kNotInit);
    // A login string with an item the checker does not know is refused with kInvalidPara.
    EXPECT_EQ(c.LoginForSynthesis("server_url=x,appid=1,colour=red"), SpeechCode::kInvalidPara);

    ASSERT_EQ(c.LoginForSynthesis(SpeechParams::Login()), 0);
    c.BeginSynthesisSession("vcn=nobody", error);
    EXPECT_EQ(error, SpeechCode::kInvalidParaValue);
    const SpeechClient::Session s = c.BeginSynthesisSession(SpeechParams::Synthesis(), error);
    EXPECT_EQ(c.GetAudio(s, length, status, error), nullptr);
    EXPECT_EQ(error, SpeechCode::kTtsGeneral); // no text yet
    EXPECT_EQ(c.PutText(s, "", SpeechParams::Synthesis()), SpeechCode::kTtsTextEmpty);
    EXPECT_EQ(
        c.PutText(s, std::string(SpeechClient::kMaxTextBytes + 1, 'a'), SpeechParams::Synthesis()),
        SpeechCode::kOverflow);
    EXPECT_EQ(c.PutText(SpeechClient::kNoSession, "a", SpeechParams::Synthesis()),
              SpeechCode::kNullHandle);
    // A handle value the client never gave out is kInvalidHandle, while kNoSession itself is
    // kNullHandle.
    EXPECT_EQ(c.PutText(s + 100, "a", SpeechParams::Synthesis()), SpeechCode::kInvalidHandle);
    EXPECT_EQ(c.EndSynthesisSession(s, nullptr), 0);
    // Ending frees the handle, so ending it a second time is kInvalidHandle.
    EXPECT_EQ(c.EndSynthesisSession(s, nullptr), SpeechCode::kInvalidHandle);

    // A synthesis session is no recognition session.
    const SpeechClient::Session other = c.BeginSynthesisSession(SpeechParams::Synthesis(), error);
    int ep = 0, rec = 0;
    // Handles keep their kind, so WriteAudio refuses a synthesis handle.
    EXPECT_EQ(c.WriteAudio(other, "ab", 2, AudioStatus::kContinue, ep, rec),
              SpeechCode::kInvalidHandle);
}

TEST(SpeechClient, RecognitionHearsEveryWrittenByteOnceTheUtteranceEnds) {
    ClientRig rig;
    SpeechClient& c = *rig.client;
    ASSERT_EQ(c.LoginForRecognition(SpeechParams::Login()), 0);
    int error = -1;
    const SpeechClient::Session s =
        c.BeginRecognitionSession(nullptr, SpeechParams::Recognition(), error);
    ASSERT_EQ(error, 0);
    const std::string chunk(4095, 'x'); // odd lengths: half a sample carries over
    int ep = -1, rec = -1;
    for (int i = 0; i < 4; ++i) {
        // Each write is accepted, and the result stays incomplete until a write marked kLast.
        ASSERT_EQ(c.WriteAudio(s, chunk.data(), 4095, AudioStatus::kContinue, ep, rec), 0);
        EXPECT_EQ(rec, RecStatus::kIncomplete);
    }
    // A null buffer with a nonzero length is kInvalidPara, and an unknown audio status such as 3
    // is kInvalidParaValue. A kLast write with no bytes is accepted.
    EXPECT_EQ(c.WriteAudio(s, nullptr, 5, AudioStatus::kContinue, ep, rec),
              SpeechCode::kInvalidPara);
    EXPECT_EQ(c.WriteAudio(s, nullptr, 0, 3, ep, rec), SpeechCode::kInvalidParaValue);
    ASSERT_EQ(c.WriteAudio(s, nullptr, 0, AudioStatus::kLast, ep, rec), 0);
    EXPECT_EQ(rec, RecStatus::kComplete);
    // After the last write the session takes no more audio.
    EXPECT_EQ(c.WriteAudio(s, "ab", 2, AudioStatus::kContinue, ep, rec), SpeechCode::kRecInactive);

    int resultStatus = -1;
    // The 16380 written bytes make 8190 samples, a total reached only because each carried
    // half-sample is joined to the next write.
    const char* text = c.GetResult(s, resultStatus, 5000, error);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "8190"); // 4 × 4095 bytes
    EXPECT_EQ(resultStatus, RecStatus::kComplete);
    c.GetResult(s, resultStatus, 5000, error);
    // The second GetResult does not recognize again, so the engine ran once for the session.
    EXPECT_EQ(rig.heard->calls, 1);
    EXPECT_EQ(c.EndRecognitionSession(s, nullptr), 0);
    EXPECT_EQ(c.LogoutAfterRecognition(), 0);
}

TEST(SpeechClient, ResultAskedForBeforeTheLastWriteStillCompletes) {
    // A caller that polls until the result is complete must never poll forever.
    ClientRig rig;
    SpeechClient& c = *rig.client;
    c.LoginForRecognition(SpeechParams::Login());
    int error = -1;
    const SpeechClient::Session s =
        c.BeginRecognitionSession(nullptr, SpeechParams::Recognition(), error);
    int resultStatus = -1;
    // With no audio written, the result is null text with error 0 and kComplete together.
    EXPECT_EQ(c.GetResult(s, resultStatus, 5000, error), nullptr); // nothing was said
    EXPECT_EQ(error, 0);
    EXPECT_EQ(resultStatus, RecStatus::kComplete);
}

TEST(SpeechClient, MissingEngineFailsAtLogin) {
    SpeechClient c(nullptr, nullptr);
    // Null engines are found at login, which reports kLoadModule. Sessions then fail with kNotInit
    // because no login succeeded.
    EXPECT_EQ(c.LoginForSynthesis(SpeechParams::Login()), SpeechCode::kLoadModule);
    EXPECT_EQ(c.LoginForRecognition(SpeechParams::Login()), SpeechCode::kLoadModule);
    int error = 0;
    EXPECT_EQ(c.BeginRecognitionSession(nullptr, SpeechParams::Recognition(), error),
              SpeechClient::kNoSession);
    EXPECT_EQ(error, SpeechCode::kNotInit);
}
