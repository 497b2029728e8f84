// The readers of names: the operator's readings file, the name found in a
// list line, and how that name is read with those readings. The input is read
// both ways: as a readings file, and line by line as participant list lines.
// A reading has a Chinese name and one pinyin syllable a character; each line
// of the file is a reading, a bad line or nothing (a blank or a remark); a
// name found is made of the line's own characters and is never longer than it.
#include "FuzzSupport.h"
#include "base/Gbk.h"
#include "base/ListCodec.h"
#include "settings/NameReadings.h"
#include "speech/ListLineName.h"
#include "speech/Pronunciation.h"

#include <algorithm>

namespace {

std::size_t characters(std::string_view utf8) {
    std::size_t count = 0;
    while (!utf8.empty()) {
        const Gbk::Utf8Char c = Gbk::decodeUtf8Char(utf8);
        FUZZ_CHECK(c.length > 0);
        utf8.remove_prefix(c.length);
        ++count;
    }
    return count;
}

void readings(const NameReadings& parsed, std::size_t lines) {
    FUZZ_CHECK(parsed.readings().size() + parsed.badLines().size() <= lines);
    int last = 0;
    for (const NameReadings::Reading& r : parsed.readings()) {
        FUZZ_CHECK(r.line > last && std::size_t(r.line) <= lines);
        last = r.line;
        FUZZ_CHECK(!r.name.empty() && Gbk::isValidUtf8(r.name));
        const std::size_t syllables =
            std::size_t(std::count(r.syllables.begin(), r.syllables.end(), ' ')) + 1;
        FUZZ_CHECK(syllables == characters(r.name));
        FUZZ_CHECK(std::all_of(r.syllables.begin(), r.syllables.end(), [](char c) {
            return c == ' ' || (c >= 'a' && c <= 'z') || (c >= '1' && c <= '5');
        }));
    }
    for (const NameReadings::BadLine& bad : parsed.badLines()) {
        FUZZ_CHECK(bad.line >= 1 && std::size_t(bad.line) <= lines);
        FUZZ_CHECK(!bad.reason.empty());
    }
}

void nameIn(std::string_view gbkLine, const NameReadings& parsed) {
    const std::string utf8 = Gbk::toUtf8(gbkLine);
    const std::string name = ListLineName::NameIn(utf8);
    FUZZ_CHECK(name.size() <= utf8.size());
    FUZZ_CHECK(Gbk::isValidUtf8(name));
    FUZZ_CHECK(name.find('\n') == std::string::npos);
    const std::string spoken = Pronunciation::SpokenName(utf8, parsed);
    FUZZ_CHECK(Gbk::isValidUtf8(spoken));
    FUZZ_CHECK(name.empty() == spoken.empty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = FuzzSupport::AsText(data, size);
    const NameReadings parsed = NameReadings::Parse(input);
    const std::vector<std::string> lines = ListCodec::SplitEntries(input);
    readings(parsed, lines.size());
    for (const std::string& line : lines) {
        nameIn(line, parsed);
    }
    return 0;
}
