#include "draw/StartupCheck.h"

#include "base/FileIo.h"
#include "draw/DrawTexts.h"
#include "draw/ParticipantList.h"
#include "draw/StartupCheckTexts.h"
#include "settings/AnnounceSetting.h"
#include "settings/DrawMode.h"
#include "settings/PrizeTable.h"
#include "settings/ProfileAccess.h"
#include "settings/ProfileDocument.h"
#include "settings/ShowFolder.h"
#include "settings/StyleFile.h"
#include "settings/SwitchSetting.h"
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
    using ValueSyntax::IsWholeNumber;
    using ValueSyntax::ParseInt;
    // A COUNT that is no number reads as what its digits say (nothing: 0), so
    // a typing slip can leave the show without prizes; say what was read.
    const std::string countText = doc.value(kSystem, "COUNT");
    const int countRead = ParseInt(countText);
    if (countText.empty()) {
        out.warn(StartupCheckTexts::CountMissing());
    } else if (!IsWholeNumber(countText) || countRead < 0) {
        out.warn(StartupCheckTexts::CountNotUsable(countText, countRead));
    }
    const int count = std::min(countRead, PrizeTable::kMaxCount);
    long long present = 0;
    for (int k = 1; k <= count; ++k) {
        const std::string section = "NO" + std::to_string(k);
        if (!doc.hasSection(section)) {
            continue;
        }
        ++present;
        // Told as written: "TOTALCOUNT=ten" is what the operator must find in the file.
        const std::string total = doc.value(section, "TOTALCOUNT");
        const std::string perTurn = doc.value(section, "PERCOUNT");
        if (ParseInt(total) < 1 || ParseInt(perTurn) < 1) {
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
    // The same pool and the same sum as the draw's: the warning the draw
    // repeats before every turn is told at start-up here, in the one message.
    PrizeTable prizes(folder.prizeFile());
    prizes.load();
    const long long poolSize = static_cast<long long>(list.entries.size());
    if (poolSize < prizes.totalRemaining()) {
        out.warn(StartupCheckTexts::PoolSmallerThanPrizes(poolSize, prizes.totalRemaining()));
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

// CLICKER: a value the program does not know leaves the clicker's keys
// without effect; the operator who meant to hold a clicker must hear of it
// before standing on the stage with it.
void checkClicker(const ShowFolder& folder, Collector& out) {
    const SwitchSetting::Reading clicker =
        SwitchSetting::Read(folder.styleFile(), SwitchSetting::kClicker);
    if (!clicker.recognised) {
        out.warn(StartupCheckTexts::ClickerUnknown(clicker.value));
    }
}

// FILLSCREEN: a value the program does not know keeps the old layout, which
// the operator who meant the show to fill the screen must hear of at once.
void checkFillScreen(const ShowFolder& folder, Collector& out) {
    const SwitchSetting::Reading fill =
        SwitchSetting::Read(folder.styleFile(), SwitchSetting::kFillScreen);
    if (!fill.recognised) {
        out.warn(StartupCheckTexts::FillScreenUnknown(fill.value));
    }
}

// DRAWMODE: a value the program does not know draws fair; the operator who
// meant to replay an old show must hear of it before the first draw.
void checkDrawMode(const ShowFolder& folder, Collector& out) {
    const DrawModeSetting::Reading mode = DrawModeSetting::Read(folder.styleFile());
    if (!mode.recognised) {
        out.warn(DrawTexts::DrawModeUnknown(mode.value));
    }
}

} // namespace

std::string Findings::message() const {
    return StartupCheckTexts::Message(problems, refuse);
}

Findings Run(const ShowFolder& folder, const std::vector<std::string>& startupProblems) {
    Findings findings;
    findings.problems = startupProblems;
    Collector out(findings);
    checkFileNames(folder, out);
    checkPrizes(folder, out);
    checkList(folder, out);
    checkSounds(folder, out);
    checkAnnounce(folder, out);
    checkClicker(folder, out);
    checkFillScreen(folder, out);
    checkDrawMode(folder, out);
    return findings;
}

} // namespace StartupCheck
