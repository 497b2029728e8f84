#pragma once

#include <vector>

// Synthesises the two show sounds as signals of doubles (any level; the WAV
// writer normalises them).
class SoundSynth {
public:
    explicit SoundSynth(int sampleRate);

    // A snare press roll over a low drum rumble. Every stroke is written into a
    // circular buffer of the given length, so the tails that run past the end
    // continue at the start and the loop has no seam.
    std::vector<double> drumRoll(double seconds) const;
    // A struck gong with a cymbal wash: inharmonic beating partials that sink
    // slightly in pitch, a noise burst, a faded end.
    std::vector<double> gong(double seconds) const;

private:
    int m_rate;
};
