#include "speech/Pronunciation.h"

#include <utility>

namespace Pronunciation {
namespace {

// Measured with the voice: each left side is read wrong, the right side right.
constexpr std::pair<const char*, const char*> kShowFixes[] = {
    // 请大家保持安静，把手机设置为静音状态。 reads 为 as wei4.
    {"设置为", "设置wei2"},
};

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

} // namespace

std::string FixShowSentences(std::string utf8) {
    for (const auto& [from, to] : kShowFixes) {
        replaceAll(utf8, from, to);
    }
    return utf8;
}

} // namespace Pronunciation
