// The INI reader and writer: a read, a write of one key, a read again. The key
// written reads back, every other key keeps its value, and the bytes outside
// the one line written are unchanged.
//
// Input: a first line "section<TAB>key<TAB>other" naming the key to write and
// another key to watch, then the file's bytes.
#include "FuzzSupport.h"
#include "base/Gbk.h"
#include "settings/ProfileDocument.h"

#include <algorithm>

namespace {

struct Names {
    std::string_view section, key, other;
};

Names splitNames(std::string_view line) {
    Names n;
    const std::size_t a = line.find('\t');
    n.section = line.substr(0, a);
    if (a != std::string_view::npos) {
        line.remove_prefix(a + 1);
        const std::size_t b = line.find('\t');
        n.key = line.substr(0, b);
        n.other = b == std::string_view::npos ? std::string_view() : line.substr(b + 1);
    }
    return n;
}

// Names as the show writes them: valid GBK text on one line, without the
// brackets or '=' that would make another kind of line of them.
bool usableName(std::string_view name) {
    return !name.empty() && name.size() < 64 && Gbk::fromUtf8(Gbk::toUtf8(name)) == name &&
           name.find_first_of("\r\n\0[]=;", 0, 7) == std::string_view::npos &&
           name.front() != ' ' && name.back() != ' ' && name.front() != '\t' && name.back() != '\t';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input = FuzzSupport::AsText(data, size);
    const std::size_t nl = input.find('\n');
    if (nl == std::string_view::npos) {
        ProfileDocument doc(input);
        FUZZ_CHECK(doc.bytes() == input); // reading alone changes nothing
        return 0;
    }
    const Names names = splitNames(input.substr(0, nl));
    const std::string_view file = input.substr(nl + 1);

    ProfileDocument doc(file);
    FUZZ_CHECK(doc.bytes() == file);
    if (!usableName(names.section) || !usableName(names.key)) {
        return 0;
    }
    const bool watchOther = usableName(names.other);
    const std::string otherBefore = watchOther ? doc.value(names.section, names.other) : "";
    const std::string otherKeyCase(names.other);
    const bool otherIsKey = std::equal(otherKeyCase.begin(), otherKeyCase.end(), names.key.begin(),
                                       names.key.end(), [](char a, char b) {
                                           return std::tolower(static_cast<unsigned char>(a)) ==
                                                  std::tolower(static_cast<unsigned char>(b));
                                       });

    const std::string value = "fuzz value";
    doc.setValue(names.section, names.key, value);
    const std::string after = doc.bytes();

    const ProfileDocument reread(after);
    FUZZ_CHECK(reread.value(names.section, names.key) == value);
    if (watchOther && !otherIsKey) {
        FUZZ_CHECK(reread.value(names.section, names.other) == otherBefore);
    }

    // Only one line of the old file may differ: what lies between the common
    // head and the common tail of the two files holds no line break.
    const std::size_t limit = std::min(file.size(), after.size());
    std::size_t head = 0;
    while (head < limit && file[head] == after[head]) {
        ++head;
    }
    std::size_t tail = 0;
    while (tail < limit - head && file[file.size() - 1 - tail] == after[after.size() - 1 - tail]) {
        ++tail;
    }
    const std::string_view changed = file.substr(head, file.size() - head - tail);
    FUZZ_CHECK(changed.find('\n') == std::string_view::npos);
    return 0;
}
