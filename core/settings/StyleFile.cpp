/*
 * Reads and writes the style file. Load fills the three text-area styles and the main title from
 * one parsed document, and each key that is missing or empty takes a reader default. SaveStyle and
 * SaveMainTitle write keys back through ProfileAccess. The list and winners file names are read
 * straight from the file on every call and pass through staysInProgramFolder, so a name that
 * climbs out of the program folder is replaced by its default, just as an empty one is.
 */
#include "settings/StyleFile.h"

#include "base/Gbk.h"
#include "settings/ProfileAccess.h"
#include "settings/ProfileDocument.h"
#include "settings/ValueSyntax.h"

namespace StyleFile {

const char kMainTitleSection[] = "MAINTITLESTYLE";
const char kPromptSection[] = "TITLESTYLE";
const char kListSection[] = "LISTSTYLE";

namespace {

const char kSystem[] = "SYSTEM";

// Reader defaults: they fill keys that are missing or empty, and differ from
// the template a new installation gets.
struct Defaults {
    const char* fontColor;
    const char* fontNameUtf8;
    const char* fontSize;
    const char* left;
    const char* top;
    const char* width;
    const char* height;
};
const Defaults kMainTitleDefaults{"0,0,0", "楷体", "80", "160", "15", "660", "80"};
const Defaults kPromptDefaults{"0,0,0", "黑体", "50", "297", "185", "600", "80"};
const Defaults kListDefaults{"0,0,0", "黑体", "80", "297", "270", "470", "75"};

// An empty value counts as missing, so a key written as "LEFT=" takes the default rather than
// being parsed as 0.
std::string orDefault(std::string value, const std::string& fallback) {
    return value.empty() ? fallback : value;
}

TextAreaStyle readStyle(const ProfileDocument& doc, const char* section, const Defaults& d) {
    using ValueSyntax::ParseInt;
    auto read = [&](const char* key, const char* fallback) {
        return orDefault(doc.value(section, key), fallback);
    };
    TextAreaStyle s;
    s.top = ParseInt(read("TOP", d.top));
    s.left = ParseInt(read("LEFT", d.left));
    s.width = ParseInt(read("WIDTH", d.width));
    s.height = ParseInt(read("HEIGHT", d.height));
    s.fontSize = ParseInt(read("FONTSIZE", d.fontSize));
    // The font name is not parsed, and only its default needs converting, since values read from
    // the file are already GBK.
    s.fontName = orDefault(doc.value(section, "FONTNAME"), Gbk::fromUtf8(d.fontNameUtf8));
    s.color = ValueSyntax::ParseColor(read("FONTCOLOR", d.fontColor));
    return s;
}

// The list and winners files are written, and the winners file deleted at the
// start of a new show, so a name that climbs out of the program folder
// ("..\..\x") would let a settings file reach any file on the machine.
bool staysInProgramFolder(const std::string& gbkName) {
    // Once normalized, the path starts with ".." only when the name climbs above where it starts:
    // "a\..\..\b" becomes "..\b" and is refused, while "a\..\b" becomes "b". An empty name
    // normalizes to an empty path and counts as staying in.
    const std::filesystem::path relative = FileIo::InFolder({}, gbkName).lexically_normal();
    return relative.empty() || *relative.begin() != "..";
}

std::string readSystemName(const std::filesystem::path& file, const char* key,
                           const char* fallbackUtf8) {
    std::string value = ProfileAccess::ReadProfileValue(file, kSystem, key);
    // A name that leads out is cleared, so the fallback below replaces it exactly as it would an
    // empty value.
    if (!staysInProgramFolder(value)) {
        value.clear();
    }
    return orDefault(std::move(value), Gbk::fromUtf8(fallbackUtf8));
}

} // namespace

std::optional<ShowLooks> Load(const std::filesystem::path& file) {
    // A missing file gives nothing, which the caller can tell apart from a file that exists but
    // has no keys. An unreadable file is read as an empty document, so every style then takes its
    // defaults.
    if (!FileIo::FileExists(file)) {
        return std::nullopt;
    }
    const ProfileDocument doc = ProfileAccess::Load(file).value_or(ProfileDocument());
    ShowLooks s;
    s.prompt = readStyle(doc, kPromptSection, kPromptDefaults);
    s.list = readStyle(doc, kListSection, kListDefaults);
    // MAINTITLE has no default: when it is missing or empty, it stays empty.
    s.mainTitleText = doc.value(kSystem, "MAINTITLE");
    s.mainTitle = readStyle(doc, kMainTitleSection, kMainTitleDefaults);
    return s;
}

std::string ListFileName(const std::filesystem::path& file) {
    return readSystemName(file, "LOTTERYFILE", "抽奖名单.txt");
}

bool LeavesProgramFolder(const std::string& gbkName) {
    return !staysInProgramFolder(gbkName);
}

std::string WinnerFileBase(const std::filesystem::path& file) {
    return readSystemName(file, "WINNERFILE", "中奖结果");
}

Result<> SaveStyle(const std::filesystem::path& file, const char* section,
                         const TextAreaStyle& style) {
    using ValueSyntax::FormatInt;
    // Every value is formatted first, so all seven keys go to the file in a single
    // WriteProfileValues call.
    const std::string color = ValueSyntax::FormatColor(style.color);
    const std::string size = FormatInt(style.fontSize);
    const std::string left = FormatInt(style.left);
    const std::string top = FormatInt(style.top);
    const std::string width = FormatInt(style.width);
    const std::string height = FormatInt(style.height);
    return ProfileAccess::WriteProfileValues(file, section,
                                             {{"FONTCOLOR", color},
                                              {"FONTNAME", style.fontName},
                                              {"FONTSIZE", size},
                                              {"LEFT", left},
                                              {"TOP", top},
                                              {"WIDTH", width},
                                              {"HEIGHT", height}});
}

Result<> SaveMainTitle(const std::filesystem::path& file, const std::string& text) {
    return ProfileAccess::WriteProfileValue(file, kSystem, "MAINTITLE", text);
}

} // namespace StyleFile
