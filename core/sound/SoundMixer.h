#pragma once

#include "sound/MixFormat.h"
#include "sound/PeakLimiter.h"

#include <cstdint>
#include <mutex>
#include <vector>

// The show's own sounds, queued and mixed into the one stream the sound
// output plays, the way a person at the show expects to hear them:
//
// - speech (replies, announcements) is queued: each sentence is heard whole,
//   after the one before it and after a sound played once (the gong) that
//   started before it; nothing cuts it off;
// - a sound played once (the gong) starts at once, over whatever plays, and
//   ends the looping sound;
// - the looping sound (the drum of a roll) waits while the show speaks and
//   while it is held (the show listens for a command), and comes back a
//   moment after, where it left off, with short fades instead of clicks;
// - when the output was stopped (nothing played for a while: an HDMI screen
//   or a projector may have put its audio to sleep), the first sound comes
//   after kLeadInMs of silence, so its start is not lost while it wakes;
// - speech is levelled (sound/SpeechLevel), and the sum goes through a
//   limiter, so nothing ever clips.
//
// It also tells when a sound has really ended: the output reports how much
// of the stream has been played, and a sound is heard once its last frame
// has been played, not merely handed over.
//
// The output (a platform's sound thread) pulls the stream with render();
// everything else is asked from the show's thread. One lock guards both.
class SoundMixer {
public:
    using Id = std::uint64_t;

    static constexpr int kLeadInMs = 300;
    // Silence the output plays after the last sound before it may stop; a
    // sound within that time needs no lead-in.
    static constexpr int kLingerMs = 2000;
    static constexpr int kFadeMs = 10;
    // The looping sound comes back this long after the show has spoken.
    static constexpr int kLoopAfterSpeechMs = 400;
    // The mix stays 1 dB below full scale.
    static constexpr float kCeiling = 0.8913f;

    SoundMixer();

    // ---- what the show asks for ----
    // Queues a sentence (any format; levelled here); its id tells when it is heard.
    Id say(MixFormat::Samples speech);
    // Plays a sound once, at once; the looping sound fades out.
    Id playOnce(MixFormat::Samples effect);
    // Starts the looping sound (a previous one fades out).
    void playLoop(MixFormat::Samples loop);
    void stopLoop();
    // While held, the looping sound is silent; it comes back when released.
    void holdLoop(bool held);
    // Stops everything at once: nothing more is heard of any sound asked for.
    void clear();

    // ---- when sounds end ----
    // The sound's last frame has been played (true for a sound cleared away).
    bool heard(Id id) const;
    // Every sentence asked for has been heard.
    bool speechHeard() const;
    // How long until then, by the schedule (0 when heard).
    std::int64_t msUntilSpeechHeard() const;

    // ---- the output ----
    // Sounds wait and the output is stopped: it should start.
    bool outputWanted() const;
    // Everything has been played and kLingerMs of silence after it: the
    // output may stop.
    bool idle() const;
    // The output starts a new stream: it begins with the lead-in.
    void outputStarted();
    // The next frames of the stream (16-bit, MixFormat's rate and channels).
    // False once idle (the frames are silence then).
    bool render(std::int16_t* out, std::size_t frames);
    // How many frames of the current stream have been played so far.
    void outputPlayed(std::uint64_t streamFrames);
    // The output stopped: what was rendered counts as heard.
    void outputStopped();

    // Frames rendered since the mixer was made (for tests and measurements).
    std::uint64_t renderedFrames() const;

private:
    struct Voice {
        Id id = 0;
        bool speech = false;
        std::uint64_t start = 0;
        MixFormat::Samples samples;
        std::uint64_t end() const { return start + MixFormat::framesOf(samples); }
    };
    struct Loop {
        MixFormat::Samples samples;
        std::size_t position = 0; // frame
        float gain = 0.0f;
        bool wanted = true;
    };

    Id queueSpeech(MixFormat::Samples speech);
    void stopLoopLocked();
    bool loopMayPlay(std::uint64_t frame) const;
    bool idleLocked() const;
    void mixVoices(std::size_t frames, bool& audible);
    void mixLoops(std::size_t frames, bool& audible);
    void prune();

    mutable std::mutex m_lock;
    std::vector<Voice> m_voices; // in the order asked for
    std::vector<Loop> m_loops;   // the one wanted last; the others fade out
    bool m_held = false;
    bool m_running = false;
    std::uint64_t m_frame = 0;       // the next frame to render
    std::uint64_t m_heard = 0;       // frames played (heard) so far
    std::uint64_t m_streamBase = 0;  // m_frame when the current stream started
    std::uint64_t m_loopFrom = 0;    // no looping sound before this frame (the lead-in)
    std::uint64_t m_silentSince = 0; // the frame after the last audible one
    Id m_lastId = 0;
    PeakLimiter m_limiter;
    std::vector<float> m_mix;
};
