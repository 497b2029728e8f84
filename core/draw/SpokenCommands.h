#pragma once

#include <ostream>

// What a spoken command may ask of the running draw. Voice commands are one
// more source of the draw keys' actions: the draw answers each word by its
// phase, as the keys are answered, and carries it out the way the key would.
class SpokenCommands {
public:
    enum class Word {
        Start, // 开始
        Stop,  // 停
        Other, // any other text heard: starts what can start, stops what rolls
    };
    enum class Answer {
        Nothing, // the word means nothing in this phase
        Starts,  // it starts a roll: a turn, or the replacement of a marked winner
        Stops,   // it stops the roll that runs
    };

    virtual ~SpokenCommands() = default;

    virtual Answer answerTo(Word word) const = 0;
    // Carries the word out, announcing, if it still means something: the
    // phase may have moved on while the show answered the host.
    virtual void carryOut(Word word) = 0;
    // The host is giving a spoken command (from listening to the reaction):
    // an absent mark waits for it instead of running out meanwhile.
    virtual void commandUnderWay(bool underWay) = 0;
};

inline std::ostream& operator<<(std::ostream& os, SpokenCommands::Word word) {
    switch (word) {
    case SpokenCommands::Word::Start:
        return os << "Start";
    case SpokenCommands::Word::Stop:
        return os << "Stop";
    case SpokenCommands::Word::Other:
        return os << "Other";
    }
    return os << "?";
}

inline std::ostream& operator<<(std::ostream& os, SpokenCommands::Answer answer) {
    switch (answer) {
    case SpokenCommands::Answer::Nothing:
        return os << "Nothing";
    case SpokenCommands::Answer::Starts:
        return os << "Starts";
    case SpokenCommands::Answer::Stops:
        return os << "Stops";
    }
    return os << "?";
}
