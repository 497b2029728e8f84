/*
 * Rewrites text before it reaches the voice: fixed phrase substitutions for the show's sentences,
 * and name readings taken from the operator's readings file or the surname table. ownReading makes
 * the one choice of which start of a name is replaced and by which syllables. Every name function
 * builds on that choice. List lines arrive in GBK and are converted to UTF-8 before their names
 * are looked up; the winners' text goes back to GBK.
 */
#include "speech/Pronunciation.h"

#include "base/Gbk.h"
#include "settings/NameReadings.h"
#include "speech/ListLineName.h"
#include "speech/Surnames.h"

#include <utility>

namespace Pronunciation {
namespace {

// Measured with the voice: each left side is read wrong, the right side right.
constexpr std::pair<const char*, const char*> kShowFixes[] = {
    // 请大家保持安静，把手机设置为静音状态。 reads 为 as wei4.
    {"设置为", "设置wei2"},
};

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains the pattern is
    // not rescanned and the loop ends; "设置为静音" becomes "设置wei2静音".
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// The start of the name that is read otherwise than the voice would, and how.
struct OwnReading {
    // An empty characters view marks a name that has no reading of its own and is read as written.
    std::string_view characters;
    std::string_view syllables;
};

OwnReading ownReading(std::string_view name, const NameReadings& readings) {
    // Both lookups match the start of the name; lengths below are compared in UTF-8 bytes, so a
    // one-character operator reading loses to a two-character surname but wins over a
    // one-character one.
    const NameReadings::Reading* operatorReading = readings.LongestAtStartOf(name);
    const Surnames::Surname* surname = Surnames::AtStartOf(name);
    // A surname whose table reading is empty counts as no match at all.
    if (surname && surname->reading.empty()) {
        surname = nullptr;
    }
    // The operator's reading wins over the table's of the same length or shorter.
    if (operatorReading &&
        (!surname || operatorReading->name.size() >= surname->characters.size())) {
        return {operatorReading->name, operatorReading->syllables};
    }
    if (surname) {
        return {surname->characters, surname->reading};
    }
    return {};
}

} // namespace

std::string FixShowSentences(std::string utf8) {
    for (const auto& [from, to] : kShowFixes) {
        replaceAll(utf8, from, to);
    }
    return utf8;
}

std::string ReadName(std::string_view utf8Name, const NameReadings& readings) {
    const OwnReading own = ownReading(utf8Name, readings);
    if (own.characters.empty()) {
        return std::string(utf8Name);
    }
    // The matched start is swapped for its syllables and the rest kept: "单伟" becomes "shan4伟".
    return std::string(own.syllables) + std::string(utf8Name.substr(own.characters.size()));
}

bool HasOwnReading(std::string_view utf8Name, const NameReadings& readings) {
    return !ownReading(utf8Name, readings).characters.empty();
}

std::string SpokenName(std::string_view utf8Line, const NameReadings& readings) {
    return ReadName(ListLineName::NameIn(utf8Line), readings);
}

std::string SpokenWinnerNames(const std::vector<std::string>& gbkLines,
                              const NameReadings& readings) {
    std::string utf8;
    for (const std::string& line : gbkLines) {
        const std::string name = SpokenName(Gbk::toUtf8(line), readings);
        if (name.empty()) {
            continue;
        }
        // Names are joined by a full-width comma and closed with "。" before one conversion to GBK;
        // lines with no name are skipped, so no names give an empty string rather than "。".
        utf8 += utf8.empty() ? "" : "，";
        utf8 += name;
    }
    return utf8.empty() ? std::string() : Gbk::fromUtf8(utf8 + "。");
}

std::vector<std::string> LinesToHear(const std::vector<std::string>& gbkLines,
                                     const NameReadings& readings, std::size_t count) {
    std::vector<std::string> own;
    std::vector<std::string> others;
    for (const std::string& line : gbkLines) {
        // Scanning stops once count lines with own readings are found, and others never grows past
        // count.
        if (own.size() >= count) {
            break;
        }
        const std::string name = ListLineName::NameIn(Gbk::toUtf8(line));
        if (name.empty()) {
            continue;
        }
        if (HasOwnReading(name, readings)) {
            own.push_back(line);
        } else if (others.size() < count) {
            others.push_back(line);
        }
    }
    // The others fill whatever room is left, in list order: with count 3, own lines B and D and
    // others A, C and E give B, D, A.
    for (std::string& line : others) {
        if (own.size() >= count) {
            break;
        }
        own.push_back(std::move(line));
    }
    return own;
}

} // namespace Pronunciation
