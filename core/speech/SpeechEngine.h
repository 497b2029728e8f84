#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the speech client asks of the engines behind it. Ours run in the
// program, offline; an engine that talks to a remote service fits the same
// two calls, and the show, which sees only the client, would not change.

// Text to sound.
class SynthesisEngine {
public:
    virtual ~SynthesisEngine() = default;
    // Speaks a GBK text into 16 kHz 16-bit mono samples: 0, or a code of the
    // error table.
    virtual int synthesize(std::string_view gbkText, std::vector<std::int16_t>& samples) = 0;
};

// Sound to text.
class RecognitionEngine {
public:
    virtual ~RecognitionEngine() = default;
    // The GBK text heard in 16 kHz 16-bit mono samples, empty when nothing was
    // recognised: 0, or a code of the error table.
    virtual int recognize(const std::vector<std::int16_t>& samples, std::string& gbkText) = 0;
};
