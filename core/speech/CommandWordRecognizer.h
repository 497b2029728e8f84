#pragma once

#include "speech/Mfcc.h"
#include "speech/SpeechEngine.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// One example of a word (GBK), as features: a command word, or a near word or
// other speech, which, when it is the closest, makes the utterance nothing.
struct CommandTemplate {
    std::string word;
    bool isCommand = false;
    std::vector<Mfcc::Frame> frames;
};

// Hears the show's command words, "开始" and "停", in a recording of the host:
// the loudest stretch of speech is cut out by its energy, turned into MFCC
// features and compared by dynamic time warping with examples of each word
// and of words that sound near them. The closest example wins if it is a
// command word and close enough; anything else is heard as nothing.
class CommandWordRecognizer : public RecognitionEngine {
public:
    // How far (mean distance per step of the warping path) an utterance may
    // be from its closest command-word example and still count.
    static constexpr float kAcceptDistance = 6.0f;

    explicit CommandWordRecognizer(std::vector<CommandTemplate> templates);

    int recognize(const std::vector<std::int16_t>& samples, std::string& gbkText) override;

    // Replaces the examples, as when the operator has recorded new ones.
    void setTemplates(std::vector<CommandTemplate> templates) { m_templates = std::move(templates); }

    struct Decision {
        std::string word;        // the command word heard, or empty
        std::string closestWord; // the word of the closest example
        float distance = 0.0f;   // to the closest example
        bool speechFound = false;
    };
    Decision decide(const std::int16_t* begin, const std::int16_t* end);

    // The loudest stretch of speech, as a range of sample offsets; empty when
    // nothing rises above the room's noise.
    static std::pair<std::size_t, std::size_t> FindUtterance(const std::int16_t* begin,
                                                             const std::int16_t* end);

    // Mean local distance along the best warping path; a very large number
    // when the lengths differ too much to be the same word.
    static float DtwDistance(const std::vector<Mfcc::Frame>& a, const std::vector<Mfcc::Frame>& b);

private:
    std::vector<CommandTemplate> m_templates;
    Mfcc m_mfcc;
};
