/*
 * Holds the fixed word lists and speaker settings as function-local statics. Each is built on its
 * first call and returned by reference, so all callers share one copy and none depends on the
 * order of static initialisation.
 */
#include "speech/CommandVocabulary.h"

namespace CommandVocabulary {

const std::vector<std::string>& CommandWords() {
    static const std::vector<std::string> words{"开始", "停"};
    return words;
}

const std::vector<std::string>& OtherWords() {
    static const std::vector<std::string> words{
        "开心", "是",   "体育", "开车",   "事实",   "好的",
        "你好", "谢谢", "抽奖", "一等奖", "大家好", "准备",
    };
    return words;
}

const std::vector<EspeakSynthesis::Speaker>& TemplateSpeakers() {
    static const std::vector<EspeakSynthesis::Speaker> speakers{
        {"", 175, 50},   {"m1", 150, 40}, {"m3", 190, 45}, {"m6", 165, 35},
        {"f1", 160, 60}, {"f3", 185, 70}, {"f5", 150, 65}, {"klatt", 175, 55},
    };
    return speakers;
}

// These share no voice name with TemplateSpeakers, so accuracy is measured on voices the examples
// were not made from.
const std::vector<EspeakSynthesis::Speaker>& HeldOutSpeakers() {
    static const std::vector<EspeakSynthesis::Speaker> speakers{
        {"m2", 140, 45},   {"m4", 200, 38},      {"m7", 170, 52},     {"m5", 220, 30},
        {"f2", 145, 62},   {"f4", 210, 75},      {"klatt3", 160, 48}, {"Annie", 180, 66},
        {"adam", 130, 42}, {"belinda", 195, 58},
    };
    return speakers;
}

} // namespace CommandVocabulary
