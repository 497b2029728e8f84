/*
 * Holds the default style and prize files as GBK text with CR LF line ends. Each is built once
 * from UTF-8 lines on first use, and later calls return a reference to the same string.
 */
#include "settings/Templates.h"

#include "base/Gbk.h"

#include <initializer_list>

namespace {

// Each line is converted to GBK on its own. Every line gets CR LF, the last one included, so the
// text ends with a line break.
std::string crlfLines(std::initializer_list<const char*> utf8Lines) {
    std::string text;
    for (const char* line : utf8Lines) {
        text += Gbk::fromUtf8(line);
        text += "\r\n";
    }
    return text;
}

} // namespace

namespace Templates {

const std::string& StyleTemplate() {
    // Its values differ from the reader defaults in StyleFile, so a freshly written file looks
    // different from a file whose keys are missing.
    static const std::string text = crlfLines({
        ";奖项设置",
        "[SYSTEM]",
        "MAINTITLE=泽岚信息元旦晚会抽奖",
        "LOTTERYFILE=抽奖名单.txt",
        ";总标题样式",
        "[MAINTITLESTYLE]",
        "FONTCOLOR=255,255,99",
        "FONTNAME=黑体",
        "FONTSIZE=55",
        "LEFT=140",
        "WIDTH=750",
        "TOP=15",
        "HEIGHT=70",
        ";标题样式",
        "[TITLESTYLE]",
        "FONTCOLOR=255,255,0",
        "FONTNAME=黑体",
        "FONTSIZE=60",
        "LEFT=210",
        "WIDTH=490",
        "TOP=140",
        "HEIGHT=50",
        "[LISTSTYLE]",
        "FONTCOLOR=255,255,100",
        "FONTNAME=黑体",
        "FONTSIZE=55",
        "LEFT=250",
        "WIDTH=410",
        "TOP=240",
        "HEIGHT=45",
    });
    return text;
}

const std::string& PrizeTemplate() {
    // Five prize sections, NO1 to NO5, to match COUNT=5 in [SYSTEM]; each one starts with
    // CURINDEX=0.
    static const std::string text = crlfLines({
        ";奖项设置",
        "[SYSTEM]",
        "COUNT=5",
        "MAXPERCOUNT=6",
        "第一个",
        "[NO1]",
        ";奖项名称",
        "NAME=鼓励奖",
        "TOTALCOUNT=30",
        "PERCOUNT=5",
        "CURINDEX=0",
        "IMAGE=蓝牙耳机.png",
        "[NO2]",
        "NAME=三等奖",
        "TOTALCOUNT=20",
        "PERCOUNT=4",
        "CURINDEX=0",
        "IMAGE=行李箱.png",
        "[NO3]",
        "NAME=二等奖",
        "TOTALCOUNT=15",
        "PERCOUNT=5",
        "CURINDEX=0",
        "IMAGE=ipad.png",
        "[NO4]",
        "NAME=一等奖",
        "TOTALCOUNT=10",
        "PERCOUNT=5",
        "CURINDEX=0",
        "IMAGE=iphone.png",
        "[NO5]",
        "NAME=特等奖",
        "TOTALCOUNT=2",
        "PERCOUNT=1",
        "CURINDEX=0",
        "IMAGE=单反相机.png",
    });
    return text;
}

} // namespace Templates
