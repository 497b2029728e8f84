// The show check reads files an operator or an auditor may have edited by
// hand, so any bytes at all. Two properties:
//   1. whatever the kept list, the list, the winners file and a run log hold
//      (the input cut into four at NUL bytes), the check answers and never
//      crashes, and a whole answer has no differences;
//   2. a show built from the input's lines as the draw records it (the first
//      half drawn as winners into both records, the rest still in the list)
//      is whole, however strange the names: the record syntax inside a name
//      must never hide it.
#include "FuzzSupport.h"
#include "draw/ShowCheck.h"
#include "settings/ShowSnapshot.h"

#include <vector>

namespace {

std::vector<std::string> splitAt(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(
            text.substr(start, end == std::string_view::npos ? text.npos : end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

ShowSnapshot::Snapshot snapshotOf(std::string bytes) {
    ShowSnapshot::Snapshot s;
    s.record = {"20141231203000", "list.txt", ShowSnapshot::Sha256Hex(bytes), {}};
    s.listBytes = std::move(bytes);
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = FuzzSupport::AsText(data, size);

    // 1. Any four files.
    {
        std::vector<std::string> parts = splitAt(input, '\0');
        parts.resize(4);
        ShowCheck::Inputs in;
        in.snapshot = snapshotOf(parts[0]);
        in.list = ShowCheck::File{"list", parts[1]};
        in.winners = {"winners", parts[2]};
        in.runLogs = {{"log", parts[3]}};
        const ShowCheck::Report report = ShowCheck::Reconcile(in);
        FUZZ_CHECK(report.whole() == report.differences.empty());
        FUZZ_CHECK(!report.text().empty());
    }

    // 2. A show recorded as the draw records it. A CR is a line end's
    // business in these files, so names here hold none.
    {
        std::string list;
        for (char c : input) {
            if (c != '\r') {
                list.push_back(c);
            }
        }
        std::vector<std::string> names = splitAt(list, '\n');
        if (!list.empty() && list.back() == '\n') {
            names.pop_back(); // the empty rest after the last line end
        }
        if (list.empty()) {
            names.clear();
        }
        const std::size_t drawn = names.size() / 2;
        ShowCheck::Inputs in;
        in.snapshot = snapshotOf(list);
        in.list = ShowCheck::File{"list", {}};
        in.winners.name = "winners";
        ShowCheck::File log{"log", {}};
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (i < drawn) {
                in.winners.bytes += "(P)" + names[i] + "\n";
                log.bytes += std::to_string(i) + ": 2014-12-31 20:30:00 " +
                             "\xBC\xD3\xB3\xE9P\xB5\xDA" + std::to_string(i + 1) +
                             "\xB8\xF6\xCA\xC7:" + names[i] + "\r\n"; // 加抽P第n个是:
            } else {
                in.list->bytes += names[i] + "\r\n";
            }
        }
        in.runLogs = {log};
        const ShowCheck::Report report = ShowCheck::Reconcile(in);
        FUZZ_CHECK(report.whole());
        FUZZ_CHECK(report.started == static_cast<long long>(names.size()));
        FUZZ_CHECK(report.winners == static_cast<long long>(drawn));
        FUZZ_CHECK(report.remaining == static_cast<long long>(names.size() - drawn));
    }
    return 0;
}
