#include "speech/Pronunciation.h"

#include "base/Gbk.h"

#include <algorithm>
#include <utility>

namespace Pronunciation {
namespace {

// Measured with the voice: each left side is read wrong, the right side right.
constexpr std::pair<const char*, const char*> kShowFixes[] = {
    // 请大家保持安静，把手机设置为静音状态。 reads 为 as wei4.
    {"设置为", "设置wei2"},
};

// Surnames the voice reads with their common reading instead, measured: 单
// dan1, 曾 ceng2, 解 jie3, 仇 chou2, 查 cha2, 翟 di2, 区 qu1, 朴 pu2, 覃 tan2,
// 尉迟 wei4 chi2, 单于 dan1 yu2, 万俟 wan4 si4. Two-character surnames come
// first so that 单于 is not read as 单. Surnames with two common readings
// (乐, 盖) are left as the voice reads them.
constexpr std::pair<std::string_view, const char*> kSurnames[] = {
    {"尉迟", "yu4chi2"}, {"单于", "chan2yu2"}, {"万俟", "mo4qi2"}, {"单", "shan4"},
    {"曾", "zeng1"},     {"解", "xie4"},       {"仇", "qiu2"},     {"查", "zha1"},
    {"翟", "zhai2"},     {"区", "ou1"},        {"朴", "piao2"},    {"覃", "qin2"},
};

constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80"; // U+3000

// The length of the blank at `at` (space, tab, line end or U+3000), 0 if none.
std::size_t blankAt(std::string_view text, std::size_t at) {
    const char c = text[at];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        return 1;
    }
    return text.substr(at, kIdeographicSpace.size()) == kIdeographicSpace
               ? kIdeographicSpace.size()
               : 0;
}

std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    std::size_t at = 0;
    while (at < line.size()) {
        if (const std::size_t blank = blankAt(line, at)) {
            if (at > start) {
                out.push_back(line.substr(start, at - start));
            }
            at += blank;
            start = at;
        } else {
            ++at;
        }
    }
    if (at > start) {
        out.push_back(line.substr(start, at - start));
    }
    return out;
}

bool beyondAscii(std::string_view field) {
    return std::any_of(field.begin(), field.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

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

std::string SpokenName(std::string_view utf8Line) {
    const std::vector<std::string_view> parts = fields(utf8Line);
    const auto name = std::find_if(parts.begin(), parts.end(), beyondAscii);
    if (name == parts.end()) {
        std::string whole;
        for (std::string_view part : parts) {
            whole += whole.empty() ? "" : " ";
            whole += part;
        }
        return whole;
    }
    for (const auto& [surname, pinyin] : kSurnames) {
        if (name->substr(0, surname.size()) == surname) {
            return pinyin + std::string(name->substr(surname.size()));
        }
    }
    return std::string(*name);
}

std::string SpokenWinnerNames(const std::vector<std::string>& gbkLines) {
    std::string utf8;
    for (const std::string& line : gbkLines) {
        const std::string name = SpokenName(Gbk::toUtf8(line));
        if (name.empty()) {
            continue;
        }
        utf8 += utf8.empty() ? "" : "，";
        utf8 += name;
    }
    return utf8.empty() ? std::string() : Gbk::fromUtf8(utf8 + "。");
}

} // namespace Pronunciation
