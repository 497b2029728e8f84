#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// Mel-frequency cepstral features of 16 kHz speech, the usual front end of a
// small word matcher: 25 ms frames every 10 ms, a 512-point FFT (FFTW), 26
// mel bands, 13 cepstra with the utterance's mean removed (so a voice or a
// microphone that colours all of the sound alike matters less), and their
// deltas; then the pitch contour and its delta, since 停 (ting2) and 听 (ting1)
// differ only in their tone: 28 numbers a frame.
class Mfcc {
public:
    static constexpr int kSampleRate = 16000;
    static constexpr int kFrameLength = 400; // 25 ms
    static constexpr int kFrameShift = 160;  // 10 ms
    static constexpr int kCepstra = 13;
    static constexpr int kDimensions = 2 * kCepstra + 2;

    using Frame = std::vector<float>; // kDimensions values

    Mfcc();
    ~Mfcc();
    Mfcc(const Mfcc&) = delete;
    Mfcc& operator=(const Mfcc&) = delete;

    // The features of samples [begin, end).
    std::vector<Frame> features(const std::int16_t* begin, const std::int16_t* end);

    // Log energy (dB of full scale) of each frame, for end-pointing.
    static std::vector<float> frameEnergies(const std::int16_t* begin, const std::int16_t* end);

private:
    struct Plan;
    std::unique_ptr<Plan> m_plan;
    std::vector<std::vector<float>> m_melBank; // per band, a weight for each FFT bin
    std::vector<float> m_window;
};
