#include "speech/ListLineName.h"

#include "base/Gbk.h"
#include "speech/Surnames.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace ListLineName {
namespace {

// The last characters of a department, a branch or a place: 销售部, 研发中心,
// 华东区. Chosen from how Chinese companies name their units; a two-character
// name ending in one (王部) still reads as a name when it starts with a surname.
constexpr std::string_view kUnitEnds[] = {"部",   "处",   "室",   "组",   "厂",  "院", "所", "局",
                                          "队",   "班",   "店",   "办",   "系",  "区", "站", "团",
                                          "馆",   "社",   "校",   "厅",   "委",  "司", "课", "中心",
                                          "车间", "项目", "基地", "部门", "大学"};
// Unit ends that also end many given names (李文科, 王志行): a run ending in
// one is a unit only when it does not start with a surname (财务科, 工商银行)
// or is longer than a name of three.
constexpr std::string_view kWeakUnitEnds[] = {"科", "行"};

// Words a department starts with, so that one glued behind a name
// ("单伟销售部") can be parted from it, and one standing alone is not read.
constexpr std::string_view kUnitStarts[] = {
    "销售", "财务", "人事", "行政", "技术", "市场", "研发", "生产", "采购", "质量", "质检",
    "品质", "品管", "客服", "物流", "仓储", "仓库", "后勤", "法务", "审计", "工程", "设计",
    "运营", "产品", "安全", "保卫", "综合", "总经", "办公", "信息", "企划", "策划", "培训",
    "营销", "业务", "售后", "设备", "维修", "计划", "党群", "工会", "总务", "人力", "公关",
    "外贸", "国际", "电商", "网络", "数据", "测试", "开发", "制造", "装配", "包装", "储运",
    "财会", "研究", "战略", "投资", "风控", "合规", "教务", "医务", "护理", "门诊", "检验",
    "华东", "华南", "华北", "华中", "西南", "西北", "东北", "东南"};

// Titles and forms of address, read after a name or in a column of their own.
constexpr std::string_view kTitles[] = {
    "经理", "主任",   "总监", "主管", "工程师", "部长", "科长", "处长", "厂长", "组长", "院长",
    "所长", "局长",   "行长", "校长", "老师",   "先生", "女士", "小姐", "助理", "专员", "秘书",
    "会计", "出纳",   "司机", "董事", "总裁",   "副总", "员工", "职员", "嘉宾", "领导", "顾问",
    "代表", "实习生", "主席", "书记", "教授",   "医生", "护士", "博士", "同学", "师傅"};

enum class Kind { Han, Joiner, Blank, Other };

struct Character {
    std::string_view bytes;
    Kind kind;
};

Kind kindOf(std::uint32_t c) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == 0xA0 || c == 0x3000) {
        return Kind::Blank;
    }
    if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) ||
        (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3134F) || c == 0x3007) {
        return Kind::Han;
    }
    // The dots between the parts of a name written in characters (买买提·艾力).
    if (c == 0xB7 || c == 0x2022 || c == 0x2027 || c == 0x30FB || c == 0xFF65) {
        return Kind::Joiner;
    }
    return Kind::Other;
}

std::vector<Character> charactersOf(std::string_view line) {
    std::vector<Character> out;
    while (!line.empty()) {
        const Gbk::Utf8Char c = Gbk::decodeUtf8Char(line);
        const std::size_t length = c.length ? c.length : 1; // a broken byte is one character
        out.push_back({line.substr(0, length), c.length ? kindOf(c.code) : Kind::Other});
        line.remove_prefix(length);
    }
    return out;
}

// A run of Chinese characters of the line.
struct Run {
    std::vector<std::string_view> characters; // UTF-8, one each; a joiner counts as one
    bool joined = false;                      // holds a joiner: a name of several parts
    bool blankAfter = false;                  // only blanks part it from the next run

    std::size_t size() const { return characters.size(); }
    std::string text() const {
        std::string out;
        for (std::string_view c : characters) {
            out += c;
        }
        return out;
    }
    Run part(std::size_t from, std::size_t to) const {
        Run r;
        r.characters.assign(characters.begin() + std::ptrdiff_t(from),
                            characters.begin() + std::ptrdiff_t(to));
        return r;
    }
    void append(const Run& next) {
        characters.insert(characters.end(), next.characters.begin(), next.characters.end());
        blankAfter = next.blankAfter;
    }
};

std::vector<Run> runsOf(const std::vector<Character>& line) {
    std::vector<Run> runs;
    Run current;
    bool open = false;
    bool onlyBlanks = true; // between the last run and here
    bool sawBlank = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const Kind kind = line[i].kind;
        const bool joinerInName =
            kind == Kind::Joiner && open && i + 1 < line.size() && line[i + 1].kind == Kind::Han;
        if (kind == Kind::Han || joinerInName) {
            if (!open) {
                if (!runs.empty()) {
                    runs.back().blankAfter = onlyBlanks && sawBlank;
                }
                current = Run();
                open = true;
            }
            current.characters.push_back(line[i].bytes);
            current.joined = current.joined || joinerInName;
            continue;
        }
        if (open) {
            runs.push_back(current);
            open = false;
            onlyBlanks = true;
            sawBlank = false;
        }
        if (kind == Kind::Blank) {
            sawBlank = true;
        } else {
            onlyBlanks = false;
        }
    }
    if (open) {
        runs.push_back(current);
    }
    return runs;
}

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool startsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

template <std::size_t N>
bool endsWithAny(std::string_view text, const std::string_view (&ends)[N]) {
    return std::any_of(std::begin(ends), std::end(ends),
                       [&](std::string_view e) { return endsWith(text, e); });
}

template <std::size_t N>
bool startsWithAny(std::string_view text, const std::string_view (&starts)[N]) {
    return std::any_of(std::begin(starts), std::end(starts),
                       [&](std::string_view s) { return startsWith(text, s); });
}

bool isTitle(std::string_view text) {
    return std::find(std::begin(kTitles), std::end(kTitles), text) != std::end(kTitles);
}

// 男 and 女 stand in a column of their own, never padded into a name.
bool isSex(const Run& run) {
    return run.size() == 1 && (run.characters[0] == "男" || run.characters[0] == "女");
}

bool hasSurname(const Run& run) {
    return Surnames::AtStartOf(run.text()) != nullptr;
}

bool looksLikeUnit(const Run& run) {
    const std::string text = run.text();
    if (endsWithAny(text, kTitles) || startsWithAny(text, kUnitStarts)) {
        return true;
    }
    if (endsWithAny(text, kUnitEnds)) {
        return run.size() >= 3 || !hasSurname(run);
    }
    if (endsWithAny(text, kWeakUnitEnds)) {
        return run.size() >= 4 || !hasSurname(run);
    }
    return false;
}

// "王　伟", "王 小 明", "王 小明", "欧阳 娜": runs parted by blanks only that
// read as one padded name are made one.
std::vector<Run> joinPaddedNames(const std::vector<Run>& runs) {
    std::vector<Run> out;
    std::size_t i = 0;
    while (i < runs.size()) {
        Run name = runs[i];
        std::size_t next = i + 1;
        auto padding = [&](std::size_t j) {
            return j < runs.size() && runs[j - 1].blankAfter && !runs[j - 1].joined &&
                   !runs[j].joined && !isSex(runs[j]);
        };
        if (name.size() == 1 && !isSex(name)) {
            while (name.size() < 3 && padding(next) && runs[next].size() == 1) {
                name.append(runs[next++]);
            }
        }
        if (next == i + 1 && padding(next) && runs[next].size() <= 2 &&
            Surnames::IsSurname(name.text())) {
            name.append(runs[next++]);
        }
        out.push_back(name);
        i = next;
    }
    return out;
}

bool looksLikeName(const Run& run) {
    return run.size() >= 2 && run.size() <= 4 && hasSurname(run) && !looksLikeUnit(run);
}

// A department glued to a name, before it ("销售部单伟", parted where the
// department's last character stands) or after it ("单伟销售部", parted where
// a department word or a title begins).
std::vector<Run> partGlued(const Run& run) {
    if (run.joined || run.size() < 4) {
        return {run};
    }
    for (std::size_t at = 2; at + 2 <= run.size(); ++at) {
        const Run unit = run.part(0, at);
        const Run name = run.part(at, run.size());
        const std::string unitText = unit.text();
        if ((endsWithAny(unitText, kUnitEnds) || endsWithAny(unitText, kWeakUnitEnds)) &&
            looksLikeName(name)) {
            return {unit, name};
        }
    }
    for (std::size_t at = 2; at <= 4 && at + 2 <= run.size(); ++at) {
        const Run name = run.part(0, at);
        const std::string rest = run.part(at, run.size()).text();
        if ((startsWithAny(rest, kUnitStarts) || isTitle(rest)) && looksLikeName(name)) {
            return {name, run.part(at, run.size())};
        }
    }
    return {run};
}

// How much a run looks like a person's name.
int weight(const Run& run) {
    if (run.joined) {
        return run.size() >= 3 ? 3 : 1;
    }
    if (run.size() < 2) {
        return 1;
    }
    if (looksLikeUnit(run) || run.size() > 4) {
        return 0;
    }
    return hasSurname(run) ? 3 : 2;
}

bool isAsciiLetter(std::string_view c) {
    return c.size() == 1 && ((c[0] >= 'a' && c[0] <= 'z') || (c[0] >= 'A' && c[0] <= 'Z'));
}

bool isDigit(std::string_view c) {
    // ASCII digits and the full-width ones (U+FF10..U+FF19).
    return (c.size() == 1 && c[0] >= '0' && c[0] <= '9') ||
           (c.size() == 3 && c[0] == '\xEF' && c[1] == '\xBC' && c[2] >= '\x90' && c[2] <= '\x99');
}

// The line's blank-separated words; with `latinOnly`, only those holding a
// Latin letter and neither a digit nor a Chinese character.
std::string words(const std::vector<Character>& line, bool latinOnly) {
    std::string out;
    std::string word;
    bool letter = false;
    bool excluded = false;
    auto endWord = [&] {
        if (!word.empty() && (!latinOnly || (letter && !excluded))) {
            out += out.empty() ? "" : " ";
            out += word;
        }
        word.clear();
        letter = excluded = false;
    };
    for (const Character& c : line) {
        if (c.kind == Kind::Blank) {
            endWord();
            continue;
        }
        word += c.bytes;
        letter = letter || isAsciiLetter(c.bytes);
        excluded = excluded || isDigit(c.bytes) || c.kind == Kind::Han;
    }
    endWord();
    return out;
}

} // namespace

std::string NameIn(std::string_view utf8Line) {
    const std::vector<Character> line = charactersOf(utf8Line);
    std::vector<Run> runs;
    for (const Run& run : joinPaddedNames(runsOf(line))) {
        for (Run& piece : partGlued(run)) {
            runs.push_back(std::move(piece));
        }
    }
    const auto best = std::max_element(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
        return weight(a) < weight(b); // the first of the best
    });
    const std::string latin = words(line, true);
    if (best != runs.end() && (weight(*best) >= 2 || latin.empty())) {
        return best->text();
    }
    // No run of characters looks like a name: a name in Latin letters, or,
    // failing that, the line's words as they are.
    return latin.empty() ? words(line, false) : latin;
}

} // namespace ListLineName
