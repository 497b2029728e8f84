/*
 * Builds the invented participant list and encodes it for the show. lines() shuffles the given
 * names, then walks the departments in order, pairing each given name once with a surname drawn
 * with a bias towards the front of the table, rejecting names in kAvoid or already produced.
 * gbkFile joins the lines with CR LF and converts the whole text to GBK in one iconv call.
 */
#include "ParticipantList.h"

#include "DeterministicRandom.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <iconv.h>
#include <set>

namespace {

// Common surnames, roughly from the most frequent down.
const char* const kSurnames[] = {
    "王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周",   "徐",   "孙",   "马", "朱",
    "胡", "郭", "何", "林", "高", "罗", "郑", "梁", "谢", "宋",   "唐",   "许",   "韩", "冯",
    "邓", "曹", "彭", "曾", "肖", "田", "董", "袁", "潘", "蒋",   "蔡",   "余",   "杜", "叶",
    "程", "苏", "魏", "吕", "丁", "任", "沈", "姚", "卢", "姜",   "崔",   "钟",   "谭", "陆",
    "汪", "范", "金", "石", "廖", "贾", "夏", "韦", "方", "白",   "邹",   "孟",   "熊", "秦",
    "邱", "江", "尹", "薛", "段", "雷", "侯", "龙", "史", "陶",   "黎",   "贺",   "顾", "毛",
    "郝", "龚", "邵", "万", "严", "武", "戴", "莫", "孔", "欧阳", "司马", "上官",
};

// Everyday given names of several generations, each used once.
const char* const kGivenNames[] = {
    "伟",   "芳",   "敏",   "静",   "丽",   "强",   "磊",   "军",   "洋",   "勇",   "艳",   "娟",
    "斌",   "霞",   "平",   "辉",   "鹏",   "燕",   "玲",   "婷",   "雪",   "琳",   "颖",   "宁",
    "浩",   "建国", "建华", "志强", "志刚", "海涛", "海峰", "晓东", "晓峰", "俊杰", "浩然", "子轩",
    "宇航", "博文", "思远", "文博", "天宇", "嘉豪", "明辉", "国栋", "立新", "永强", "振华", "德明",
    "春生", "家乐", "子豪", "一鸣", "泽宇", "启航", "昊天", "锦程", "书恒", "皓轩", "文杰", "伟东",
    "雪峰", "建军", "卫东", "晓光", "宏伟", "旭东", "兆丰", "庆林", "云飞", "少华", "成刚", "维嘉",
    "逸凡", "梓睿", "承泽", "景行", "铭远", "秀英", "桂英", "玉兰", "海燕", "晓燕", "丽娟", "红梅",
    "春梅", "雅琴", "慧敏", "静怡", "欣怡", "雨欣", "梓涵", "诗涵", "子涵", "佳怡", "思琪", "梦瑶",
    "雨桐", "可馨", "紫萱", "晓雯", "文静", "美玲", "淑华", "秀兰", "凤英", "安琪", "嘉欣", "晓琳",
    "雪梅", "莉莉", "婉婷", "思彤", "明月", "月华", "翠萍", "秋菊", "冬梅", "碧云", "舒雅", "若彤",
    "依诺", "心怡", "悦然", "书瑶", "振宇", "国庆", "红军", "爱华", "卫国", "跃进", "桂芳", "素珍",
    "玉珍", "凤兰", "秀珍", "志远", "家豪", "梓轩", "浩宇", "睿哲", "晨阳", "嘉懿", "语桐", "欣妍",
    "沐阳", "一诺", "芷若", "宇轩", "思源", "慧琳", "雅婷", "鑫磊", "晓敏", "丹阳", "少卿", "永红",
    "海军", "立华", "金凤", "美华", "正阳", "清华", "德华", "亚楠", "晓丽", "俊峰", "志明", "文涛",
    "春燕", "新民", "建平", "长青", "瑞祥",
};

// Names of well-known public figures: skipped, so that no line of the demo
// list reads as a celebrity.
const char* const kAvoid[] = {
    "李娜", "王菲", "姚明", "邓超", "李宁",   "刘翔",   "孙杨",   "黄磊",   "张杰",
    "王凯", "李晨", "杨洋", "郭涛", "刘涛",   "马丽",   "贾玲",   "宋丹丹", "刘德华",
    "周迅", "陈坤", "胡歌", "王强", "孙俪",   "赵丽",   "林丹",   "郎平",   "刘强",
    "张伟", "王静", "李明", "马云", "黄晓明", "周杰",   "王鹏",   "张静",   "王宁",
    "张宁", "刘敏", "李静", "杨澜", "周芷若", "王志刚", "李文博", "马冬梅",
};

// Department letter and its line count; 48 + 40 + 36 + 28 = 152 lines, fewer than the 173 given
// names, so no department runs short.
struct Department {
    char letter;
    int count;
};
const Department kDepartments[] = {{'A', 48}, {'B', 40}, {'C', 36}, {'D', 28}};

} // namespace

std::vector<std::string> ParticipantList::lines() const {
    DeterministicRandom random(20250101);
    const int surnameCount = static_cast<int>(sizeof kSurnames / sizeof kSurnames[0]);
    std::vector<std::string> given(std::begin(kGivenNames), std::end(kGivenNames));
    // Fisher-Yates-style shuffle: from the end down, each slot swaps with an index chosen by
    // random.below(i), deciding which given name each staff number receives.
    for (std::size_t i = given.size(); i > 1; --i) {
        std::swap(given[i - 1], given[static_cast<std::size_t>(random.below(static_cast<int>(i)))]);
    }
    const std::set<std::string> avoid(std::begin(kAvoid), std::end(kAvoid));

    std::set<std::string> used;
    std::vector<std::string> out;
    std::size_t next = 0;
    for (const Department& department : kDepartments) {
        // next advances once per line and never rewinds, so each given name appears in one line
        // only; the size guard would stop early only if the table were shorter than the
        // departments' total.
        for (int number = 1; number <= department.count && next < given.size(); ++number) {
            std::string name;
            do {
                // Skewed towards the frequent surnames, as in any real staff list.
                const double u = random.uniform();
                // Raising u to 1.7 pulls indices towards the start: u = 0.5 gives about 0.308,
                // times 96 surnames is index 29, so half the draws fall among the first 30
                // entries. The index stays in the table only while uniform() returns values below
                // 1.
                const int index = static_cast<int>(std::pow(u, 1.7) * surnameCount);
                name = std::string(kSurnames[index]) + given[next];
            } while (avoid.count(name) != 0 || used.count(name) != 0);
            ++next;
            used.insert(name);
            char number3[16];
            // Zero-pads to three digits: number 7 in department A gives "A007", then a blank and
            // the name.
            std::snprintf(number3, sizeof number3, "%03d", number);
            out.push_back(std::string(1, department.letter) + number3 + " " + name);
        }
    }
    return out;
}

std::string ParticipantList::gbkFile(const std::vector<std::string>& lines, std::string& error) {
    std::string utf8;
    for (const std::string& line : lines) {
        utf8 += line + "\r\n";
    }
    iconv_t codec = iconv_open("GBK", "UTF-8");
    if (codec == reinterpret_cast<iconv_t>(-1)) {
        error = "iconv has no GBK";
        return std::string();
    }
    // GBK needs one byte per ASCII byte and two per three-byte UTF-8 CJK character, so the output
    // never outgrows the input and twice its size leaves room.
    std::string out(utf8.size() * 2, '\0');
    char* in = utf8.data();
    std::size_t inLeft = utf8.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const std::size_t result = iconv(codec, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(codec);
    // On an unconvertible sequence iconv returns (size_t)-1 and leaves in at that byte, so
    // utf8.size() - inLeft counts the bytes converted before it.
    if (result == static_cast<std::size_t>(-1) || inLeft != 0) {
        error = "a character has no GBK code near byte " + std::to_string(utf8.size() - inLeft);
        return std::string();
    }
    // outLeft is the unused tail of the buffer; cutting it leaves just the encoded bytes.
    out.resize(out.size() - outLeft);
    return out;
}
