/*
 * Supplies each status and voice line as a GBK string. Each fixed text converts its UTF-8 literal
 * once, on first call, and returns the cached result. The two builders that take an argument
 * convert their fixed part on every call.
 */
#include "speech/SpeechTexts.h"

#include "base/Gbk.h"

namespace SpeechTexts {
namespace {

// A macro ignores the anonymous namespace it is defined in; the functions it makes land where it
// is expanded, inside SpeechTexts, matching the header.
#define GBK_TEXT(name, utf8)                                                                       \
    const std::string& name() {                                                                    \
        static const std::string text = Gbk::fromUtf8(utf8);                                       \
        return text;                                                                               \
    }

} // namespace

GBK_TEXT(Synthesising, "正在合成……")
GBK_TEXT(Synthesised, "合成成功！")
GBK_TEXT(SpeakNow, "请对着话筒说话……")
GBK_TEXT(ListeningStopped, "停止识别。")
GBK_TEXT(Recognised, "识别成功！")
GBK_TEXT(Warning, "警告")
GBK_TEXT(NoSoundServer, "没有声音服务器在运行")
GBK_TEXT(NoMicrophone, "系统没有可用的录音设备")
GBK_TEXT(SoundServerSilent, "声音服务器没有响应")
GBK_TEXT(ListeningStarts, "开始说话吧,我在听着呢")
GBK_TEXT(ListeningEnds, "我知道了")
GBK_TEXT(Agreed, "好的")
GBK_TEXT(Yes, "是")
GBK_TEXT(QuietPlease, "请大家保持安静，把手机设置为静音状态。")
GBK_TEXT(MicrophoneLost, "话筒断开")
GBK_TEXT(StartWord, "开始")
GBK_TEXT(StopWord, "停")

std::string AudioCannotOpen(const std::string& reason) {
    // The first line is the one the show has always shown; the second says
    // in the host's language what is wrong.
    return "Audio can not be open!\n" +
           Gbk::fromUtf8("没有可用的话筒（麦克风），不能听语音命令：") + reason;
}

// FileOpenFailed(1558) gives "error : 1558 ,文件打开失败！", with only the Chinese part converted to GBK.
std::string FileOpenFailed(int site) {
    return "error : " + std::to_string(site) + Gbk::fromUtf8(" ,文件打开失败！");
}

} // namespace SpeechTexts
