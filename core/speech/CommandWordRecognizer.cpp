#include "speech/CommandWordRecognizer.h"

#include "speech/SpeechCodes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kNoMatch = std::numeric_limits<float>::max();
// A frame is speech when it is this much louder than the room's noise floor
// (the quietest tenth of the frames) and louder than a whisper of the line.
constexpr float kAboveFloorDb = 12.0f;
constexpr float kMinimumDb = -55.0f;
// Pauses inside a word (the stop between kai and shi) are bridged up to this many frames.
constexpr int kBridgeFrames = 25;
constexpr int kShortestFrames = 8; // 80 ms: a click, not a word
constexpr int kMarginFrames = 5;
// Two words of the same length ratio beyond this cannot be the same word.
constexpr float kMaxLengthRatio = 2.5f;

float frameDistance(const Mfcc::Frame& a, const Mfcc::Frame& b) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const float d = a[i] - b[i];
        sum += d * d;
    }
    return std::sqrt(sum);
}

} // namespace

CommandWordRecognizer::CommandWordRecognizer(std::vector<CommandTemplate> templates)
    : m_templates(std::move(templates)) {}

int CommandWordRecognizer::recognize(const std::vector<std::int16_t>& samples,
                                     std::string& gbkText) {
    gbkText = decide(samples.data(), samples.data() + samples.size()).word;
    return SpeechCode::kSuccess;
}

std::pair<std::size_t, std::size_t> CommandWordRecognizer::FindUtterance(const std::int16_t* begin,
                                                                         const std::int16_t* end) {
    const std::vector<float> energy = Mfcc::frameEnergies(begin, end);
    if (energy.empty()) {
        return {0, 0};
    }
    std::vector<float> sorted = energy;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 10, sorted.end());
    const float threshold = std::max(sorted[sorted.size() / 10] + kAboveFloorDb, kMinimumDb);

    // Runs of speech frames, pauses up to kBridgeFrames bridged; the run with
    // the most energy above the threshold is the utterance.
    const int n = int(energy.size());
    int bestFirst = -1, bestLast = -1;
    double bestWeight = 0.0;
    int f = 0;
    while (f < n) {
        if (energy[f] <= threshold) {
            ++f;
            continue;
        }
        const int first = f;
        int last = f;
        double weight = 0.0;
        int quiet = 0;
        for (; f < n && quiet <= kBridgeFrames; ++f) {
            if (energy[f] > threshold) {
                last = f;
                quiet = 0;
                weight += energy[f] - threshold;
            } else {
                ++quiet;
            }
        }
        if (last - first + 1 >= kShortestFrames && weight > bestWeight) {
            bestWeight = weight;
            bestFirst = first;
            bestLast = last;
        }
        f = last + 1;
    }
    if (bestFirst < 0) {
        return {0, 0};
    }
    const int first = std::max(0, bestFirst - kMarginFrames);
    const int last = std::min(n - 1, bestLast + kMarginFrames);
    const std::size_t total = std::size_t(end - begin);
    return {std::size_t(first) * Mfcc::kFrameShift,
            std::min(total, std::size_t(last) * Mfcc::kFrameShift + Mfcc::kFrameLength)};
}

float CommandWordRecognizer::DtwDistance(const std::vector<Mfcc::Frame>& a,
                                         const std::vector<Mfcc::Frame>& b) {
    const std::size_t n = a.size(), m = b.size();
    if (n == 0 || m == 0 || float(std::max(n, m)) > kMaxLengthRatio * float(std::min(n, m))) {
        return kNoMatch;
    }
    // Cost and path length of the best path to each cell, one row at a time.
    std::vector<float> cost(m + 1, kNoMatch), previous(m + 1, kNoMatch);
    std::vector<int> steps(m + 1, 0), previousSteps(m + 1, 0);
    previous[0] = 0.0f;
    for (std::size_t i = 1; i <= n; ++i) {
        cost[0] = kNoMatch;
        for (std::size_t j = 1; j <= m; ++j) {
            const float local = frameDistance(a[i - 1], b[j - 1]);
            float best = previous[j - 1];
            int bestSteps = previousSteps[j - 1];
            if (previous[j] < best) {
                best = previous[j];
                bestSteps = previousSteps[j];
            }
            if (cost[j - 1] < best) {
                best = cost[j - 1];
                bestSteps = steps[j - 1];
            }
            cost[j] = best == kNoMatch ? kNoMatch : best + local;
            steps[j] = bestSteps + 1;
        }
        std::swap(cost, previous);
        std::swap(steps, previousSteps);
    }
    return previous[m] == kNoMatch ? kNoMatch : previous[m] / float(previousSteps[m]);
}

CommandWordRecognizer::Decision CommandWordRecognizer::decide(const std::int16_t* begin,
                                                              const std::int16_t* end) {
    Decision decision;
    const auto [first, last] = FindUtterance(begin, end);
    if (last <= first) {
        return decision;
    }
    const std::vector<Mfcc::Frame> frames = m_mfcc.features(begin + first, begin + last);
    if (frames.empty()) {
        return decision;
    }
    decision.speechFound = true;
    decision.distance = kNoMatch;
    bool closestIsCommand = false;
    for (const CommandTemplate& example : m_templates) {
        const float d = DtwDistance(frames, example.frames);
        if (d < decision.distance) {
            decision.distance = d;
            decision.closestWord = example.word;
            closestIsCommand = example.isCommand;
        }
    }
    if (closestIsCommand && decision.distance <= kAcceptDistance) {
        decision.word = decision.closestWord;
    }
    return decision;
}
