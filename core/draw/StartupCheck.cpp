#include "draw/StartupCheck.h"

#include "base/FileIo.h"
#include "draw/ParticipantList.h"
#include "draw/StartupCheckTexts.h"
#include "settings/AnnounceSetting.h"
#include "settings/PrizeTable.h"
#include "settings/ProfileAccess.h"
#include "settings/ProfileDocument.h"
#include "settings/ShowFolder.h"
#include "settings/StyleFile.h"
#include "settings/ValueSyntax.h"

#include <algorithm>
#include <fstream>

namespace fs = std::filesystem;

namespace StartupCheck {

namespace {

const char kSystem[] = "SYSTEM";

class Collector {
public:
    explicit Collector(Findings& findings) : m_findings(findings) {}
    void warn(std::string problem) { m_findings.problems.push_back(std::move(problem)); }
    void refuse(std::string problem) {
        m_findings.refuse = true;
        warn(std::move(problem));
    }

private:
    Findings& m_findings;
};

// The list and winners names: a name that leaves the program folder is
// never followed, so the show would draw from the default list or write its
// results where nobody looks.
void checkFileNames(const ShowFolder& folder, Collector& out) {
    const std::string list =
        ProfileAccess::ReadProfileValue(folder.styleFile(), kSystem, "LOTTERYFILE");
    if (StyleFile::LeavesProgramFolder(list)) {
        out.refuse(StartupCheckTexts::ListNameLeavesFolder(list));
    }
    const std::string winners =
        ProfileAccess::ReadProfileValue(folder.styleFile(), kSystem, "WINNERFILE");
    if (StyleFile::LeavesProgramFolder(winners)) {
        out.refuse(StartupCheckTexts::WinnerNameLeavesFolder(winners));
        return;
    }
    const fs::path winnersFolder = folder.winnersFile().parent_path();
    std::error_code ec;
    if (!fs::is_directory(winnersFolder, ec)) {
        out.refuse(StartupCheckTexts::WinnerFolderMissing(winnersFolder));
    }
}

void checkPrizes(const ShowFolder& folder, Collector& out) {
    if (!FileIo::FileExists(folder.prizeFile())) {
        return; // written from its template at start-up
    }
    const ProfileDocument doc = ProfileAccess::Load(folder.prizeFile()).value_or(ProfileDocument());
    if (!doc.hasSection(kSystem)) {
        out.warn(StartupCheckTexts::PrizeFileWithoutSystem());
        return;
    }
    using ValueSyntax::ParseInt;
    const int count = std::min(ParseInt(doc.value(kSystem, "COUNT")), PrizeTable::kMaxCount);
    long long present = 0;
    for (int k = 1; k <= count; ++k) {
        const std::string section = "NO" + std::to_string(k);
        if (!doc.hasSection(section)) {
            continue;
        }
        ++present;
        const int total = ParseInt(doc.value(section, "TOTALCOUNT"));
        const int perTurn = ParseInt(doc.value(section, "PERCOUNT"));
        if (total < 1 || perTurn < 1) {
            out.warn(
                StartupCheckTexts::PrizeUnusable(k, doc.value(section, "NAME"), total, perTurn));
        }
        const std::string image = doc.value(section, "IMAGE");
        if (!image.empty() && !folder.prizePicture(image)) {
            out.warn(StartupCheckTexts::PrizePictureLeavesFolder(k, image));
        }
    }
    if (present < count) {
        out.warn(StartupCheckTexts::CountBeyondSections(count, present));
    }
}

void checkList(const ShowFolder& folder, Collector& out) {
    const ParticipantList::Contents list = ParticipantList(folder).Load();
    if (list.status != ParticipantList::Status::Loaded) {
        return;
    }
    switch (list.encoding) {
    case ListEncoding::Kind::Utf8:
        out.warn(StartupCheckTexts::ListIsUtf8(list.file));
        if (!list.namesGbkCannotHold.empty()) {
            out.warn(StartupCheckTexts::NamesGbkCannotHold(list.namesGbkCannotHold));
        }
        break;
    case ListEncoding::Kind::NotText:
        out.warn(StartupCheckTexts::ListIsNotText(list.file));
        break;
    case ListEncoding::Kind::Gbk:
        break;
    }
}

// A WAV file starts "RIFF", its size, "WAVE".
bool isWaveFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char header[12] = {};
    if (!in.read(header, sizeof header)) {
        return false;
    }
    return std::string_view(header, 4) == "RIFF" && std::string_view(header + 8, 4) == "WAVE";
}

void checkSounds(const ShowFolder& folder, Collector& out) {
    for (const char* name : {"drum.wav", "gong.wav"}) {
        const fs::path sound = folder.file(name);
        if (!isWaveFile(sound)) {
            out.warn(StartupCheckTexts::SoundUnusable(sound));
        }
    }
}

// ANNOUNCE: a value the program does not know keeps the show quiet, which
// the operator who meant it to speak must hear of before the first draw.
void checkAnnounce(const ShowFolder& folder, Collector& out) {
    const AnnounceSetting::Reading announce = AnnounceSetting::Read(folder.styleFile());
    if (!announce.recognised) {
        out.warn(StartupCheckTexts::AnnounceUnknown(announce.value));
    }
}

} // namespace

std::string Findings::message() const {
    return StartupCheckTexts::Message(problems, refuse);
}

Findings Run(const ShowFolder& folder) {
    Findings findings;
    Collector out(findings);
    checkFileNames(folder, out);
    checkPrizes(folder, out);
    checkList(folder, out);
    checkSounds(folder, out);
    checkAnnounce(folder, out);
    return findings;
}

} // namespace StartupCheck
