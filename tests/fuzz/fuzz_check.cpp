// The show check reads files an operator or an auditor may have edited by
// hand, so any bytes at all. Two properties:
//   1. whatever the kept list, the list, the winners file and a run log hold
//      (the input cut into four at NUL bytes), the check answers and never
//      crashes, and a whole answer has no differences;
//   2. a show built from the input as the draw records it (the participants
//      the draw reads in it as a list, the first half drawn as winners into
//      both records, the rest written back as the list) is whole, however
//      strange the names: the record syntax inside a name must never hide it.
#include "FuzzSupport.h"
#include "base/ListCodec.h"
#include "draw/ShowCheck.h"
#include "settings/ShowSnapshot.h"

#include <vector>

namespace {

ShowSnapshot::Snapshot snapshotOf(std::string bytes) {
    ShowSnapshot::Snapshot s;
    s.record = {"20141231203000", "list.txt", ShowSnapshot::Sha256Hex(bytes), {}};
    s.listBytes = std::move(bytes);
    return s;
}

bool readsAsUtf8(const std::string& bytes) {
    const std::optional<ListCodec::Participants> p = ListCodec::FromBytes(bytes);
    return p && p->encoding == ListEncoding::Kind::Utf8;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = FuzzSupport::AsText(data, size);

    // 1. Any four files.
    {
        std::vector<std::string> parts = FuzzSupport::SplitAt(input, '\0');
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
    // business in these files, so names here hold none. The start list is
    // kept both ways: as the show keeps it (the participants, GBK, one a
    // line) and as earlier versions kept it (the file's bytes).
    {
        std::string list;
        for (char c : input) {
            if (c != '\r') {
                list.push_back(c);
            }
        }
        const std::optional<ListCodec::Participants> participants = ListCodec::FromBytes(list);
        if (!participants) {
            return 0; // more lines than the draw reads
        }
        std::vector<std::string> names;
        for (const std::string& entry : participants->entries) {
            names.push_back(ListCodec::NameOf(entry));
        }
        const std::string kept = ListCodec::TextModeBytes(participants->entries);
        const std::size_t drawn = names.size() / 2;
        ShowCheck::Inputs in;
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
        // GBK that also reads as UTF-8 is taken for UTF-8 by the draw too when
        // it reads the list it wrote: such a show is not this property's to
        // judge.
        if (readsAsUtf8(kept) || readsAsUtf8(in.list->bytes)) {
            return 0;
        }
        for (const std::string& snapshot : {kept, list}) {
            in.snapshot = snapshotOf(snapshot);
            const ShowCheck::Report report = ShowCheck::Reconcile(in);
            FUZZ_CHECK(report.whole());
            FUZZ_CHECK(report.started == static_cast<long long>(names.size()));
            FUZZ_CHECK(report.winners == static_cast<long long>(drawn));
            FUZZ_CHECK(report.remaining == static_cast<long long>(names.size() - drawn));
        }
    }
    return 0;
}
