#pragma once

#include "speech/SpeechEngine.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The speech service as the show calls it: twelve operations, named by their
// roles, each giving a code of the error table (0 = success). A synthesis runs
// login, session begin, text put, audio get until the status says the last
// chunk came, session end, logout; a recognition runs login, session begin,
// audio writes, get result, session end, logout. Texts are GBK. The engines do
// the work; this class keeps the sessions and checks every argument, so a
// call out of order or with a bad parameter string gives a code, never a crash.
class SpeechClient {
public:
    using Session = std::uint32_t;
    static constexpr Session kNoSession = 0;
    // Audio get hands out the sound in pieces of this many bytes.
    static constexpr unsigned kChunkBytes = 6400; // 200 ms
    // Longest text one synthesis takes.
    static constexpr std::size_t kMaxTextBytes = 8192;
    // A recognition keeps at most the last this many seconds of sound.
    static constexpr int kMaxListenSeconds = 60;

    // Either engine may be missing: its logins then fail.
    SpeechClient(std::unique_ptr<SynthesisEngine> synthesis,
                 std::unique_ptr<RecognitionEngine> recognition);
    ~SpeechClient();

    // Synthesis.
    int LoginForSynthesis(std::string_view loginParams);
    Session BeginSynthesisSession(std::string_view synthesisParams, int& error);
    int PutText(Session session, std::string_view text, std::string_view synthesisParams);
    // The next piece of 16 kHz 16-bit mono PCM, valid until the next call, or
    // null; `status` is SynthStatus::kDone once the last piece has been given.
    const void* GetAudio(Session session, unsigned& length, int& status, int& error);
    int EndSynthesisSession(Session session, const char* hints);
    int LogoutAfterSynthesis();

    // Recognition.
    int LoginForRecognition(std::string_view loginParams);
    Session BeginRecognitionSession(const char* grammarList, std::string_view recognitionParams,
                                    int& error);
    // Bytes of 16 kHz 16-bit mono PCM; `audioStatus` AudioStatus::kLast ends
    // the utterance (data may then be null).
    int WriteAudio(Session session, const void* data, unsigned length, int audioStatus,
                   int& endPointStatus, int& recognitionStatus);
    // The recognised text, or null when nothing was recognised; valid until the
    // session ends. Once asked for, the utterance is over: the result comes
    // complete (RecStatus::kComplete) at once, so a caller polling for it
    // never waits on an utterance that will not end.
    const char* GetResult(Session session, int& resultStatus, int waitMs, int& error);
    int EndRecognitionSession(Session session, const char* hints);
    int LogoutAfterRecognition();

private:
    struct SynthesisSession {
        bool textPut = false;
        std::vector<std::int16_t> samples;
        std::size_t position = 0; // in bytes
        std::string chunk;
    };
    struct RecognitionSession {
        std::vector<std::int16_t> samples;
        std::string pendingByte; // half a sample carried to the next write
        bool ended = false;
        bool recognised = false;
        int recognitionError = 0;
        std::string text;
    };

    SynthesisSession* synthesis(Session session, int& error);
    RecognitionSession* recognition(Session session, int& error);
    void finish(RecognitionSession& session);

    std::unique_ptr<SynthesisEngine> m_synthesisEngine;
    std::unique_ptr<RecognitionEngine> m_recognitionEngine;
    bool m_synthesisLoggedIn = false;
    bool m_recognitionLoggedIn = false;
    Session m_lastSession = kNoSession;
    std::map<Session, SynthesisSession> m_synthesisSessions;
    std::map<Session, RecognitionSession> m_recognitionSessions;
};
