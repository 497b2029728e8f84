/*
 * Stands in for the speech service on top of the two engines. Each login flag gates its kind's
 * begin call, and sessions live in one map per kind, under handles drawn from a single counter.
 * Every later call first looks its session up. A synthesis is done whole in PutText, and GetAudio
 * only slices the stored samples. A recognition gathers samples over WriteAudio and runs the
 * engine once, in finish, when the last audio arrives or the result is asked for. Logout drops its
 * kind's sessions, so their handles then give kInvalidHandle.
 */
#include "speech/SpeechClient.h"

#include "speech/SpeechCodes.h"
#include "speech/SpeechParams.h"

#include <algorithm>
#include <cstring>

SpeechClient::SpeechClient(std::unique_ptr<SynthesisEngine> synthesis,
                           std::unique_ptr<RecognitionEngine> recognition)
    : m_synthesisEngine(std::move(synthesis)), m_recognitionEngine(std::move(recognition)) {}

SpeechClient::~SpeechClient() = default;

// ---- synthesis ----

int SpeechClient::LoginForSynthesis(std::string_view loginParams) {
    SpeechParams::Items items;
    // Parameters are checked before the engine, so a bad string gives its own code even with no
    // engine; a second login while logged in also succeeds.
    if (const int code = SpeechParams::CheckLogin(loginParams, items)) {
        return code;
    }
    if (!m_synthesisEngine) {
        return SpeechCode::kLoadModule;
    }
    m_synthesisLoggedIn = true;
    return SpeechCode::kSuccess;
}

SpeechClient::Session SpeechClient::BeginSynthesisSession(std::string_view synthesisParams,
                                                          int& error) {
    SpeechParams::Items items;
    // The parameter check precedes the login check, so bad parameters give their code even without
    // a login.
    error = SpeechParams::CheckSynthesis(synthesisParams, items);
    if (error) {
        return kNoSession;
    }
    if (!m_synthesisLoggedIn) {
        error = SpeechCode::kNotInit;
        return kNoSession;
    }
    // Both kinds share this counter, so a handle of one kind never names a session of the other;
    // the first handle is 1, since 0 is kNoSession.
    const Session session = ++m_lastSession;
    m_synthesisSessions.emplace(session, SynthesisSession{});
    return session;
}

SpeechClient::SynthesisSession* SpeechClient::synthesis(Session session, int& error) {
    // Handle 0 gives kNullHandle; any other handle not open, including one ended or dropped by
    // logout, gives kInvalidHandle.
    if (session == kNoSession) {
        error = SpeechCode::kNullHandle;
        return nullptr;
    }
    const auto it = m_synthesisSessions.find(session);
    if (it == m_synthesisSessions.end()) {
        error = SpeechCode::kInvalidHandle;
        return nullptr;
    }
    error = SpeechCode::kSuccess;
    return &it->second;
}

int SpeechClient::PutText(Session session, std::string_view text,
                          std::string_view synthesisParams) {
    int error;
    SynthesisSession* s = synthesis(session, error);
    if (!s) {
        return error;
    }
    SpeechParams::Items items;
    if (const int code = SpeechParams::CheckSynthesis(synthesisParams, items)) {
        return code;
    }
    // One text per session: after a success a second text gives kAlreadyExist, checked before the
    // emptiness and size limits.
    if (s->textPut) {
        return SpeechCode::kAlreadyExist;
    }
    if (text.empty()) {
        return SpeechCode::kTtsTextEmpty;
    }
    if (text.size() > kMaxTextBytes) {
        return SpeechCode::kOverflow;
    }
    // The whole text is spoken at once: it takes a few milliseconds, and audio
    // get then only hands out what is there.
    if (const int code = m_synthesisEngine->synthesize(text, s->samples)) {
        // On failure the partial samples go and textPut stays false, so the same session may try
        // another text.
        s->samples.clear();
        return code;
    }
    s->textPut = true;
    return SpeechCode::kSuccess;
}

const void* SpeechClient::GetAudio(Session session, unsigned& length, int& status, int& error) {
    length = 0;
    SynthesisSession* s = synthesis(session, error);
    if (!s) {
        return nullptr;
    }
    if (!s->textPut) {
        error = SpeechCode::kTtsGeneral;
        return nullptr;
    }
    // Example: one second of sound, 16000 samples or 32000 bytes, comes as five chunks of 6400,
    // the fifth with kDone; later calls give length 0, null and kDone again.
    const std::size_t total = s->samples.size() * sizeof(std::int16_t);
    const std::size_t n = std::min<std::size_t>(kChunkBytes, total - s->position);
    // The piece is copied into the session so the returned pointer survives until the next call
    // overwrites chunk.
    s->chunk.assign(reinterpret_cast<const char*>(s->samples.data()) + s->position, n);
    s->position += n;
    length = static_cast<unsigned>(n);
    status = s->position >= total ? SynthStatus::kDone : SynthStatus::kDataFollows;
    return n > 0 ? s->chunk.data() : nullptr;
}

int SpeechClient::EndSynthesisSession(Session session, const char* /*hints*/) {
    int error;
    if (!synthesis(session, error)) {
        return error;
    }
    // The hints argument is ignored; only the handle matters.
    m_synthesisSessions.erase(session);
    return SpeechCode::kSuccess;
}

int SpeechClient::LogoutAfterSynthesis() {
    if (!m_synthesisLoggedIn) {
        return SpeechCode::kNotInit;
    }
    m_synthesisLoggedIn = false;
    m_synthesisSessions.clear(); // sessions left open by a failed run go with the login
    return SpeechCode::kSuccess;
}

// ---- recognition ----

int SpeechClient::LoginForRecognition(std::string_view loginParams) {
    SpeechParams::Items items;
    if (const int code = SpeechParams::CheckLogin(loginParams, items)) {
        return code;
    }
    if (!m_recognitionEngine) {
        return SpeechCode::kLoadModule;
    }
    m_recognitionLoggedIn = true;
    return SpeechCode::kSuccess;
}

SpeechClient::Session SpeechClient::BeginRecognitionSession(const char* grammarList,
                                                            std::string_view recognitionParams,
                                                            int& error) {
    SpeechParams::Items items;
    error = SpeechParams::CheckRecognition(recognitionParams, items);
    if (error) {
        return kNoSession;
    }
    // A null or empty grammar list is accepted; any other is refused before the login check.
    if (grammarList && *grammarList) {
        // Dictation only: the engines take no grammar.
        error = SpeechCode::kNotSupport;
        return kNoSession;
    }
    if (!m_recognitionLoggedIn) {
        error = SpeechCode::kNotInit;
        return kNoSession;
    }
    const Session session = ++m_lastSession;
    m_recognitionSessions.emplace(session, RecognitionSession{});
    return session;
}

SpeechClient::RecognitionSession* SpeechClient::recognition(Session session, int& error) {
    if (session == kNoSession) {
        error = SpeechCode::kNullHandle;
        return nullptr;
    }
    const auto it = m_recognitionSessions.find(session);
    if (it == m_recognitionSessions.end()) {
        error = SpeechCode::kInvalidHandle;
        return nullptr;
    }
    error = SpeechCode::kSuccess;
    return &it->second;
}

int SpeechClient::WriteAudio(Session session, const void* data, unsigned length, int audioStatus,
                             int& endPointStatus, int& recognitionStatus) {
    int error;
    RecognitionSession* s = recognition(session, error);
    if (!s) {
        return error;
    }
    if (audioStatus != AudioStatus::kFirst && audioStatus != AudioStatus::kContinue &&
        audioStatus != AudioStatus::kLast) {
        return SpeechCode::kInvalidParaValue;
    }
    if (length > 0 && !data) {
        return SpeechCode::kInvalidPara;
    }
    if (s->ended) {
        return SpeechCode::kRecInactive;
    }
    // A byte held back by the previous write goes in front, and an odd byte at the end is held
    // back: writes of 3 bytes, then 1, give one sample and then a second.
    std::string bytes = s->pendingByte;
    bytes.append(static_cast<const char*>(data ? data : ""), length);
    s->pendingByte.clear();
    if (bytes.size() % 2) {
        s->pendingByte = bytes.back();
        bytes.pop_back();
    }
    const std::size_t old = s->samples.size();
    s->samples.resize(old + bytes.size() / 2);
    // The bytes are copied raw, so the samples take the host's byte order.
    std::memcpy(s->samples.data() + old, bytes.data(), bytes.size());
    // A runaway listening keeps its last minute, not all of it.
    const std::size_t keep = static_cast<std::size_t>(kMaxListenSeconds) * 16000;
    // At 60 seconds of 16000 samples, at most 960000 samples are held, the oldest going first.
    if (s->samples.size() > keep) {
        s->samples.erase(s->samples.begin(), s->samples.end() - static_cast<std::ptrdiff_t>(keep));
    }
    // kInSpeech only means some sound is held; no speech detection is made here.
    endPointStatus = s->samples.empty() ? EndPointStatus::kNone : EndPointStatus::kInSpeech;
    recognitionStatus = RecStatus::kIncomplete;
    if (audioStatus == AudioStatus::kLast) {
        // The last write runs the engine at once; a byte still held back is not used, and any
        // later write gives kRecInactive.
        finish(*s);
        endPointStatus = EndPointStatus::kAfterSpeech;
        recognitionStatus = RecStatus::kComplete;
    }
    return SpeechCode::kSuccess;
}

void SpeechClient::finish(RecognitionSession& s) {
    s.ended = true;
    // The recognised flag makes the engine run once per session however often finish is called,
    // and the samples are then freed.
    if (!s.recognised) {
        s.recognised = true;
        s.recognitionError = m_recognitionEngine->recognize(s.samples, s.text);
        s.samples.clear();
        s.samples.shrink_to_fit();
    }
}

const char* SpeechClient::GetResult(Session session, int& resultStatus, int /*waitMs*/,
                                    int& error) {
    RecognitionSession* s = recognition(session, error);
    if (!s) {
        return nullptr;
    }
    // waitMs is ignored: the engine runs now, if it has not already, on whatever sound was
    // written.
    finish(*s);
    error = s->recognitionError;
    resultStatus = RecStatus::kComplete;
    // error carries the engine's code, and the text is returned only when that code is 0.
    return error == 0 && !s->text.empty() ? s->text.c_str() : nullptr;
}

int SpeechClient::EndRecognitionSession(Session session, const char* /*hints*/) {
    int error;
    if (!recognition(session, error)) {
        return error;
    }
    // Ending a session erases it, along with its text, so its handle is then invalid.
    m_recognitionSessions.erase(session);
    return SpeechCode::kSuccess;
}

int SpeechClient::LogoutAfterRecognition() {
    if (!m_recognitionLoggedIn) {
        return SpeechCode::kNotInit;
    }
    m_recognitionLoggedIn = false;
    m_recognitionSessions.clear();
    return SpeechCode::kSuccess;
}
