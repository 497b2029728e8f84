/*
 * Builds the table of speech error codes once, with their symbols and GBK messages, and looks
 * codes up in it. build() calls addGroup once per code group. Each group numbers its items upward
 * from a base and converts each UTF-8 message to GBK as it is stored. All() keeps the result in a
 * function-local static built on first use, and Find() searches it. Entries sit in group order,
 * not sorted by code, so lookup is a linear scan. The pointers Find returns point into that static
 * vector and stay valid for the rest of the program.
 */
#include "speech/SpeechErrorTable.h"

#include "base/Gbk.h"

#include <algorithm>
#include <utility>

namespace SpeechErrorTable {
namespace {

// One row as it is written in source; the symbol and message stay literals here and become
// std::string only in an Entry.
struct Item {
    const char* symbol;
    // Read only when symbol is non-null, so a left-out row may carry a null message as well.
    const char* message; // UTF-8
};

// A group's codes run upward by one from its base, in this order. A null
// symbol leaves its code out of the table (10120).
void addGroup(std::vector<Entry>& table, int base, std::initializer_list<Item> items) {
    // The code advances for every item, kept or left out, so an item's position fixes its code: in
    // the 10100 group the twenty-first item is null, 10120 stays unused, and
    // MSP_ERROR_ALREADY_EXIST after it gets 10121.
    int code = base;
    for (const Item& item : items) {
        if (item.symbol) {
            // Each message is converted here, once, while the static table is built; later lookups
            // hand out the already converted string.
            table.push_back({code, item.symbol, Gbk::fromUtf8(item.message)});
        }
        ++code;
    }
}

// Groups are appended in this order, which is the order All() exposes; codes across groups are not
// sorted (9001 through 9009 come before -2 and -1).
std::vector<Entry> build() {
    std::vector<Entry> t;
    addGroup(t, 9001,
             {{"WAV_IN_FILE_ERROR", "输入WAV文件错误！"},
              {"WAV_OUT_FILE_ERROR", "输出WAV文件错误！"},
              {"PCM_IN_FILE_ERROR", "输入PCM文件错误！"},
              {"PCM_OUT_FILE_ERROR", "输出PCM文件错误！"},
              {"WAV_FORMAT_ERROR", "WAV文件格式错误！"},
              {"WAV_FLAG_HEADER_ERROR", "WAV文件标志错误！"},
              {"WAV_FLAG_FMT_ERROR", "WAV文件标志错误！"},
              {"WAV_FLAG_DATA_ERROR", "WAV文件标志错误！"},
              {"WAV_FLAG_FACT_ERROR", "WAV文件标志错误！"}});
    // Base -2 with two items gives MSP_ERROR_EXCEPTION -2 and MSP_ERROR_FAIL -1; no entry gets
    // code 0, so Find(0) returns null.
    addGroup(t, -2, {{"MSP_ERROR_EXCEPTION", "异常！"}, {"MSP_ERROR_FAIL", "失败！"}});
    // Thirty-one items from 10100: twenty kept before the gap and ten after it, the last being
    // MSP_ERROR_CODING_LIB_NOT_LOAD at 10130.
    addGroup(t, 10100,
             {{"MSP_ERROR_GENERAL", "基码！"},
              {"MSP_ERROR_OUT_OF_MEMORY", "内存越界！"},
              {"MSP_ERROR_FILE_NOT_FOUND", "没有找到文件！"},
              {"MSP_ERROR_NOT_SUPPORT", "不支持！"},
              {"MSP_ERROR_NOT_IMPLEMENT", "没有实现！"},
              {"MSP_ERROR_ACCESS", "没有权限！"},
              {"MSP_ERROR_INVALID_PARA", "无效的参数！"},
              {"MSP_ERROR_INVALID_PARA_VALUE", "无效的参数值！"},
              {"MSP_ERROR_INVALID_HANDLE", "无效的句柄！"},
              {"MSP_ERROR_INVALID_DATA", "无效的数据！"},
              {"MSP_ERROR_NO_LICENSE", "没有授权许可！"},
              {"MSP_ERROR_NOT_INIT", "没有初始化！"},
              {"MSP_ERROR_NULL_HANDLE", "无效的Session ID！"},
              {"MSP_ERROR_OVERFLOW", "溢出！"},
              {"MSP_ERROR_TIME_OUT", "超时！"},
              {"MSP_ERROR_OPEN_FILE", "打开文件出错！"},
              {"MSP_ERROR_NOT_FOUND", "没有发现！"},
              {"MSP_ERROR_NO_ENOUGH_BUFFER", "没有足够的内存！"},
              {"MSP_ERROR_NO_DATA", "没有数据！"},
              {"MSP_ERROR_NO_MORE_DATA", "没有更多的数据！"},
              {nullptr, nullptr},
              {"MSP_ERROR_ALREADY_EXIST", "已经存在！"},
              {"MSP_ERROR_LOAD_MODULE", "加载模块失败！"},
              {"MSP_ERROR_BUSY", "忙碌！"},
              {"MSP_ERROR_INVALID_CONFIG", "无效的配置项！"},
              {"MSP_ERROR_VERSION_CHECK", "版本错误！"},
              {"MSP_ERROR_CANCELED", "取消！"},
              {"MSP_ERROR_INVALID_MEDIA_TYPE", "无效的媒体类型！"},
              {"MSP_ERROR_CONFIG_INITIALIZE", "初始化失败！"},
              {"MSP_ERROR_CREATE_HANDLE", "建立句柄错误！"},
              {"MSP_ERROR_CODING_LIB_NOT_LOAD", "编解码库未加载！"}});
    // Fourteen network items, 10200 through 10213.
    addGroup(t, 10200,
             {{"MSP_ERROR_NET_GENERAL", "网络一般错误！"},
              {"MSP_ERROR_NET_OPENSOCK", "网络打开套接字错误！"},
              {"MSP_ERROR_NET_CONNECTSOCK", "网络套接字连接错误！"},
              {"MSP_ERROR_NET_ACCEPTSOCK", "网络套接字接受连接错误！"},
              {"MSP_ERROR_NET_SENDSOCK", "网络套接字发送错误！"},
              {"MSP_ERROR_NET_RECVSOCK", "网络套接字接收错误！"},
              {"MSP_ERROR_NET_INVALIDSOCK", "网络无效的套接字！"},
              {"MSP_ERROR_NET_BADADDRESS", "网络无效的地址！"},
              {"MSP_ERROR_NET_BINDSEQUENCE", "网络绑定次序错误！"},
              {"MSP_ERROR_NET_NOTOPENSOCK", "网络套接字没有打开！"},
              {"MSP_ERROR_NET_NOTBIND", "网络没有绑定！"},
              {"MSP_ERROR_NET_NOTLISTEN", "网络没有监听！"},
              {"MSP_ERROR_NET_CONNECTCLOSE", "网络连接关闭！"},
              {"MSP_ERROR_NET_NOTDGRAMSOCK", "网络非数据报套接字！"}});
    // Twenty-five message items, 10300 through 10324.
    addGroup(t, 10300,
             {{"MSP_ERROR_MSG_GENERAL", "消息一般错误！"},
              {"MSP_ERROR_MSG_PARSE_ERROR", "消息解析错误！"},
              {"MSP_ERROR_MSG_BUILD_ERROR", "消息构建错误！"},
              {"MSP_ERROR_MSG_PARAM_ERROR", "消息参数出错！"},
              {"MSP_ERROR_MSG_CONTENT_EMPTY", "消息内容为空！"},
              {"MSP_ERROR_MSG_INVALID_CONTENT_TYPE", "消息内容类型无效！"},
              {"MSP_ERROR_MSG_INVALID_CONTENT_LENGTH", "消息内容长度无效！"},
              {"MSP_ERROR_MSG_INVALID_CONTENT_ENCODE", "消息内容编码无效！"},
              {"MSP_ERROR_MSG_INVALID_KEY", "消息无效的KEY！"},
              {"MSP_ERROR_MSG_KEY_EMPTY", "消息KEY为空！"},
              {"MSP_ERROR_MSG_SESSION_ID_EMPTY", "消息会话ID为空！"},
              {"MSP_ERROR_MSG_LOGIN_ID_EMPTY", "消息登录ID为空！"},
              {"MSP_ERROR_MSG_SYNC_ID_EMPTY", "消息同步ID为空！"},
              {"MSP_ERROR_MSG_APP_ID_EMPTY", "消息应用ID为空！"},
              {"MSP_ERROR_MSG_EXTERN_ID_EMPTY", "消息扩展ID为空！"},
              {"MSP_ERROR_MSG_INVALID_CMD", "消息无效的命令！"},
              {"MSP_ERROR_MSG_INVALID_SUBJECT", "消息无效的主题！"},
              {"MSP_ERROR_MSG_INVALID_VERSION", "消息无效的版本！"},
              {"MSP_ERROR_MSG_NO_CMD", "消息没有命令！"},
              {"MSP_ERROR_MSG_NO_SUBJECT", "消息没有主题！"},
              {"MSP_ERROR_MSG_NO_VERSION", "消息没有版本号！"},
              {"MSP_ERROR_MSG_MSSP_EMPTY", "消息为空！"},
              {"MSP_ERROR_MSG_NEW_RESPONSE", "新建响应消息失败！"},
              {"MSP_ERROR_MSG_NEW_CONTENT", "消息新建内容失败！"},
              {"MSP_ERROR_MSG_INVALID_SESSION_ID", "消息无效的会话ID！"}});
    // Seven database items, 10400 through 10406.
    addGroup(t, 10400,
             {{"MSP_ERROR_DB_GENERAL", "数据库一般错误！"},
              {"MSP_ERROR_DB_EXCEPTION", "数据库异常！"},
              {"MSP_ERROR_DB_NO_RESULT", "数据库没有结果！"},
              {"MSP_ERROR_DB_INVALID_USER", "数据库无效的用户！"},
              {"MSP_ERROR_DB_INVALID_PWD", "数据库无效的密码！"},
              {"MSP_ERROR_DB_CONNECT", "数据库连接错误！"},
              {"MSP_ERROR_DB_INVALID_SQL", "数据库无效的SQL！"}});
    // Twelve resource items, 10500 through 10511.
    addGroup(t, 10500,
             {{"MSP_ERROR_RES_GENERAL", "资源一般错误！"},
              {"MSP_ERROR_RES_LOAD", "资源加载失败！"},
              {"MSP_ERROR_RES_FREE", "资源释放失败！"},
              {"MSP_ERROR_RES_MISSING", "资源缺失！"},
              {"MSP_ERROR_RES_INVALID_NAME", "资源无效的名称！"},
              {"MSP_ERROR_RES_INVALID_ID", "资源无效的ID！"},
              {"MSP_ERROR_RES_INVALID_IMG", "资源无效的映像！"},
              {"MSP_ERROR_RES_WRITE", "资源写操作失败！"},
              {"MSP_ERROR_RES_LEAK", "资源泄露！"},
              {"MSP_ERROR_RES_HEAD", "资源头部错误！"},
              {"MSP_ERROR_RES_DATA", "资源数据错误！"},
              {"MSP_ERROR_RES_SKIP", "资源跳过！"}});
    // Three synthesis items, 10600 through 10602; the REC group below runs 10700 through 10709 and
    // the EP group 10800 through 10803.
    addGroup(t, 10600,
             {{"MSP_ERROR_TTS_GENERAL", "合成一般错误！"},
              {"MSP_ERROR_TTS_TEXTEND", "合成文本结束！"},
              {"MSP_ERROR_TTS_TEXT_EMPTY", "合成文本为空！"}});
    addGroup(t, 10700,
             {{"MSP_ERROR_REC_GENERAL", "REC一般错误！"},
              {"MSP_ERROR_REC_INACTIVE", "REC处于不活跃状态！"},
              {"MSP_ERROR_REC_GRAMMAR_ERROR", "REC语法错误！"},
              {"MSP_ERROR_REC_NO_ACTIVE_GRAMMARS", "REC没有活跃的语法！"},
              {"MSP_ERROR_REC_DUPLICATE_GRAMMAR", "REC语法重复！"},
              {"MSP_ERROR_REC_INVALID_MEDIA_TYPE", "REC无效的媒体类型！"},
              {"MSP_ERROR_REC_INVALID_LANGUAGE", "REC无效的语言！"},
              {"MSP_ERROR_REC_URI_NOT_FOUND", "REC没有对应的URI！"},
              {"MSP_ERROR_REC_URI_TIMEOUT", "REC获取URI超时！"},
              {"MSP_ERROR_REC_URI_FETCH_ERROR", "REC获取URI出错！"}});
    addGroup(t, 10800,
             {{"MSP_ERROR_EP_GENERAL", "EP一般错误！"},
              {"MSP_ERROR_EP_NO_SESSION_NAME", "EP连接没有名字！"},
              {"MSP_ERROR_EP_INACTIVE", "EP不活跃！"},
              {"MSP_ERROR_EP_INITIALIZED", "EP初始化出错！"}});
    // A single entry; no other code from 12000 up is in the table.
    addGroup(t, 12000, {{"MSP_ERROR_HTTP_BASE", "HTTP错误基码！"}});
    return t;
}

} // namespace

// The static is initialised on the first call only, and C++ runs that initialisation once even
// when threads call concurrently, so later calls return the same vector without rebuilding or
// converting again.
const std::vector<Entry>& All() {
    static const std::vector<Entry> table = build();
    return table;
}

// Linear scan over the whole table; if a code appeared twice, the first entry in group order would
// win. The result points at an element of the static table, and is null for codes it lacks, such
// as 0 or 10120.
const Entry* Find(int code) {
    const std::vector<Entry>& table = All();
    const auto it = std::find_if(table.begin(), table.end(),
                                 [code](const Entry& entry) { return entry.code == code; });
    return it == table.end() ? nullptr : &*it;
}

} // namespace SpeechErrorTable
