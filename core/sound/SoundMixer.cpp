/*
 * Puts speech, one-shot sounds and a looping sound on one frame timeline and mixes them block by
 * block for the output thread. Callers add voices and loops under m_lock. render() sums the
 * voices, fades each loop in or out frame by frame, runs the peak limiter, converts to 16-bit and
 * advances m_frame. The output reports its progress through outputPlayed(), which advances
 * m_heard. A voice is pruned only once it has been heard and, for speech, once the loop's pause
 * after it has passed. outputStarted() belongs before the first render() of each stream: it resets
 * the limiter, records the stream base and moves waiting voices past the lead-in.
 */
#include "sound/SoundMixer.h"

#include "sound/SpeechLevel.h"

#include <algorithm>
#include <cmath>

namespace {

// Floats per frame in the interleaved mix buffer.
constexpr std::size_t kWidth = MixFormat::kChannels;
// Durations are turned into frames once, so every schedule comparison below is done in frames.
const std::uint64_t kLeadInFrames = MixFormat::framesOfMs(SoundMixer::kLeadInMs);
const std::uint64_t kLingerFrames = MixFormat::framesOfMs(SoundMixer::kLingerMs);
const std::uint64_t kFadeFrames = MixFormat::framesOfMs(SoundMixer::kFadeMs);
const std::uint64_t kLoopAfterSpeechFrames = MixFormat::framesOfMs(SoundMixer::kLoopAfterSpeechMs);

std::int16_t toSample(float value) {
    // Rounds to the nearest step: 0.5 gives 16383.5, which rounds to 16384.
    const float scaled = std::round(value * 32767.0f);
    // The clamp is symmetric, so -1.0 maps to -32767 and values beyond ±1 saturate instead of
    // wrapping.
    return static_cast<std::int16_t>(std::clamp(scaled, -32767.0f, 32767.0f));
}

} // namespace

SoundMixer::SoundMixer() : m_limiter(MixFormat::kChannels, kCeiling, MixFormat::kSampleRate) {}

// ---- what the show asks for ----

SoundMixer::Id SoundMixer::say(MixFormat::Samples speech) {
    // Levelling rewrites the samples in place before the lock is taken, so the render thread is
    // not kept waiting.
    SpeechLevel::Level(speech); // a few milliseconds: outside the lock
    return queueSpeech(std::move(speech));
}

SoundMixer::Id SoundMixer::playOnce(MixFormat::Samples effect) {
    std::lock_guard<std::mutex> guard(m_lock);
    // The sound starts at m_frame, the next frame to render, so it overlaps whatever is already
    // playing.
    stopLoopLocked();
    Voice voice;
    // Ids count up from 1 and are shared by sentences and one-shot sounds, so 0 is never returned.
    voice.id = ++m_lastId;
    voice.start = m_frame;
    voice.samples = std::move(effect);
    m_voices.push_back(std::move(voice));
    return m_lastId;
}

// A sentence comes after every sentence before it and after the sounds
// played once that started before it: the gong of a stop rings out before
// the winners are read.
SoundMixer::Id SoundMixer::queueSpeech(MixFormat::Samples speech) {
    std::lock_guard<std::mutex> guard(m_lock);
    std::uint64_t start = m_frame;
    // Every voice still kept delays the sentence, sentences and one-shot sounds alike. With
    // m_frame 1000, a gong ending at 9000 and a sentence ending at 20000, start is 20000. A pruned
    // voice no longer delays anything.
    for (const Voice& earlier : m_voices) {
        start = std::max(start, earlier.end());
    }
    Voice voice;
    voice.id = ++m_lastId;
    voice.speech = true;
    voice.start = start;
    voice.samples = std::move(speech);
    m_voices.push_back(std::move(voice));
    return m_lastId;
}

void SoundMixer::playLoop(MixFormat::Samples loop) {
    std::lock_guard<std::mutex> guard(m_lock);
    stopLoopLocked();
    // An empty loop is not stored, because mixLoops wraps the position modulo the loop's length.
    // The previous loop still fades out, since stopLoopLocked has already run.
    if (MixFormat::framesOf(loop) == 0) {
        return;
    }
    Loop next;
    next.samples = std::move(loop);
    m_loops.push_back(std::move(next));
}

void SoundMixer::stopLoop() {
    std::lock_guard<std::mutex> guard(m_lock);
    stopLoopLocked();
}

void SoundMixer::stopLoopLocked() {
    for (Loop& loop : m_loops) {
        // Loops stay in m_loops here; mixLoops drops each one once it is unwanted and its gain has
        // reached 0.
        loop.wanted = false; // fades out in the next frames
    }
}

void SoundMixer::holdLoop(bool held) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_held = held;
}

void SoundMixer::clear() {
    std::lock_guard<std::mutex> guard(m_lock);
    // Sounds are dropped without a fade. Afterwards heard() is true for every earlier id, because
    // an unknown id counts as heard.
    m_voices.clear();
    m_loops.clear();
}

// ---- when sounds end ----

bool SoundMixer::heard(Id id) const {
    std::lock_guard<std::mutex> guard(m_lock);
    for (const Voice& voice : m_voices) {
        if (voice.id == id) {
            // Compared with m_heard, the frames the output has played, not with m_frame, the
            // frames merely rendered.
            return voice.end() <= m_heard;
        }
    }
    // An id is missing once its voice has been pruned after being heard or cleared away.
    return true;
}

bool SoundMixer::speechHeard() const {
    return msUntilSpeechHeard() == 0;
}

std::int64_t SoundMixer::msUntilSpeechHeard() const {
    std::lock_guard<std::mutex> guard(m_lock);
    std::uint64_t last = 0;
    for (const Voice& voice : m_voices) {
        if (voice.speech && voice.end() > m_heard) {
            // The furthest sentence end still ahead of m_heard, in frames; sentences queued for
            // later count too.
            last = std::max(last, voice.end() - m_heard);
        }
    }
    if (last == 0) {
        return 0;
    }
    // A stopped output starts with the lead-in.
    return std::max<std::int64_t>(1, MixFormat::msOf(last) + (m_running ? 0 : kLeadInMs));
}

// ---- the output ----

bool SoundMixer::outputWanted() const {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_running) {
        return false;
    }
    // A loop counts only while wanted and not held; one that is only fading out does not start the
    // output.
    const bool voiceWaits = std::any_of(m_voices.begin(), m_voices.end(),
                                        [this](const Voice& v) { return v.end() > m_frame; });
    const bool loopWaits = !m_held && std::any_of(m_loops.begin(), m_loops.end(),
                                                  [](const Loop& l) { return l.wanted; });
    return voiceWaits || loopWaits;
}

bool SoundMixer::idle() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return idleLocked();
}

bool SoundMixer::idleLocked() const {
    for (const Voice& voice : m_voices) {
        if (voice.end() > m_frame) {
            return false;
        }
    }
    for (const Loop& loop : m_loops) {
        // A loop still fading (gain above 0) keeps the output busy, and so does a wanted loop
        // unless it is held.
        if (loop.gain > 0.0f || (loop.wanted && !m_held)) {
            return false;
        }
    }
    // After the last sound, kLingerFrames of silence must be rendered: with m_silentSince at S,
    // the mixer is idle from frame S + kLingerFrames.
    return m_frame >= m_silentSince + kLingerFrames;
}

// The output was stopped, so the screen's or projector's audio may be asleep:
// whatever waits moves back to begin after the lead-in.
void SoundMixer::outputStarted() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_running = true;
    // Maps the stream frame counts that outputPlayed receives onto mixer frames.
    m_streamBase = m_frame;
    m_limiter.reset();
    // Voices that have not started are shifted together so the earliest lands on from and their
    // spacing is kept. With m_frame 1000, a lead-in of 300 frames and voices at 1000 and 1500, the
    // shift is 300 and they move to 1300 and 1800. The shift is 0 if every waiting voice already
    // starts at or after from. A voice already partly rendered keeps its place.
    const std::uint64_t from = m_frame + kLeadInFrames;
    std::uint64_t earliest = from;
    for (const Voice& voice : m_voices) {
        if (voice.start >= m_frame) {
            earliest = std::min(earliest, voice.start);
        }
    }
    const std::uint64_t shift = from - earliest;
    for (Voice& voice : m_voices) {
        if (voice.start >= m_frame) {
            voice.start += shift;
        }
    }
    // Loops also wait out the lead-in, and the linger time counts from the start of the stream.
    m_loopFrom = from;
    m_silentSince = m_frame;
}

bool SoundMixer::render(std::int16_t* out, std::size_t frames) {
    std::lock_guard<std::mutex> guard(m_lock);
    // The buffer is reused and zeroed for frames * kWidth floats.
    m_mix.assign(frames * kWidth, 0.0f);
    bool audible = false;
    mixVoices(frames, audible);
    mixLoops(frames, audible);
    m_limiter.process(m_mix.data(), frames);
    for (std::size_t i = 0; i < frames * kWidth; ++i) {
        out[i] = toSample(m_mix[i]);
    }
    // m_frame is advanced before prune() and idleLocked(), so both see the frame after this block.
    m_frame += frames;
    if (audible) {
        m_silentSince = m_frame;
    }
    prune();
    return !idleLocked();
}

void SoundMixer::mixVoices(std::size_t frames, bool& audible) {
    const std::uint64_t blockEnd = m_frame + frames;
    for (const Voice& voice : m_voices) {
        // The overlap of the voice with the block [m_frame, blockEnd). For block 1000–1256 and
        // voice 1200–1300, voice frames 0–55 are added at mix frame 200.
        const std::uint64_t from = std::max(voice.start, m_frame);
        const std::uint64_t to = std::min(voice.end(), blockEnd);
        if (from >= to) {
            continue;
        }
        audible = true;
        const float* in = voice.samples.data() + (from - voice.start) * kWidth;
        float* mix = m_mix.data() + (from - m_frame) * kWidth;
        for (std::size_t i = 0; i < (to - from) * kWidth; ++i) {
            mix[i] += in[i];
        }
    }
}

// The looping sound keeps quiet while the show speaks (from a fade before a
// sentence to a moment after it), while held, and during the lead-in.
bool SoundMixer::loopMayPlay(std::uint64_t frame) const {
    if (m_held || frame < m_loopFrom) {
        return false;
    }
    for (const Voice& voice : m_voices) {
        // The window opens kFadeFrames before the sentence, so a loop at full gain has faded to 0
        // by the sentence's first frame. It closes kLoopAfterSpeechFrames after the sentence's
        // end.
        if (voice.speech && frame + kFadeFrames >= voice.start &&
            frame < voice.end() + kLoopAfterSpeechFrames) {
            return false;
        }
    }
    return true;
}

void SoundMixer::mixLoops(std::size_t frames, bool& audible) {
    // Gain moves by this much per frame, so a full fade in or out takes kFadeFrames frames.
    const float step = 1.0f / static_cast<float>(kFadeFrames);
    for (Loop& loop : m_loops) {
        const std::size_t length = MixFormat::framesOf(loop.samples);
        for (std::size_t i = 0; i < frames; ++i) {
            // The decision is taken per frame, so a fade can begin anywhere inside a block.
            const bool play = loop.wanted && loopMayPlay(m_frame + i);
            loop.gain = play ? std::min(1.0f, loop.gain + step) : std::max(0.0f, loop.gain - step);
            if (loop.gain <= 0.0f) {
                // The position does not advance while the loop is silent, so it resumes where it
                // stopped.
                continue; // paused where it stands
            }
            audible = true;
            const float* in = loop.samples.data() + loop.position * kWidth;
            float* mix = m_mix.data() + i * kWidth;
            for (std::size_t c = 0; c < kWidth; ++c) {
                mix[c] += in[c] * loop.gain;
            }
            loop.position = (loop.position + 1) % length;
        }
    }
    // A loop is removed once it is unwanted and fully faded.
    m_loops.erase(std::remove_if(m_loops.begin(), m_loops.end(),
                                 [](const Loop& l) { return !l.wanted && l.gain <= 0.0f; }),
                  m_loops.end());
}

// A sound is kept until it has been heard (its end is asked for); a sentence
// also while the looping sound still waits after it.
void SoundMixer::prune() {
    m_voices.erase(std::remove_if(m_voices.begin(), m_voices.end(),
                                  [this](const Voice& v) {
                                      // A sentence is also kept for kLoopAfterSpeechFrames past
                                      // its end, because loopMayPlay looks for it until then.
                                      const std::uint64_t kept =
                                          v.end() + (v.speech ? kLoopAfterSpeechFrames : 0);
                                      return v.end() <= m_heard && kept <= m_frame;
                                  }),
                   m_voices.end());
}

// The limiter's look-ahead makes every frame leave that much later.
void SoundMixer::outputPlayed(std::uint64_t streamFrames) {
    std::lock_guard<std::mutex> guard(m_lock);
    const std::uint64_t delay = PeakLimiter::kDelayFrames;
    // Streams no longer than the limiter delay count as nothing played yet.
    const std::uint64_t played = streamFrames > delay ? streamFrames - delay : 0;
    // Offset by the stream base and capped at m_frame, so m_heard never runs past what was
    // rendered and never moves backwards.
    m_heard = std::max(m_heard, std::min(m_frame, m_streamBase + played));
    prune();
}

void SoundMixer::outputStopped() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_running = false;
    // Everything rendered counts as heard, so callers waiting on an id or on speech stop waiting.
    m_heard = m_frame;
    prune();
}

std::uint64_t SoundMixer::renderedFrames() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_frame;
}
