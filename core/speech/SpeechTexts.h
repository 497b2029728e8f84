#pragma once

#include <string>

// The speech status texts and the voice lines of the show, as GBK bytes.
namespace SpeechTexts {

// Status.
const std::string& Synthesising();     // 正在合成……
const std::string& Synthesised();      // 合成成功！
std::string FileOpenFailed(int site);  // error : %d ,文件打开失败！
const std::string& SpeakNow();         // 请对着话筒说话……
const std::string& ListeningStopped(); // 停止识别。
const std::string& Recognised();       // 识别成功！

// The microphone cannot be opened; the reason follows.
std::string AudioCannotOpen(const std::string& reason);
const std::string& Warning();           // 警告
const std::string& NoSoundServer();     // 没有声音服务器
const std::string& NoMicrophone();      // 系统没有可用的录音设备
const std::string& SoundServerSilent(); // 声音服务器没有响应

// What the show says.
const std::string& ListeningStarts(); // 开始说话吧,我在听着呢
const std::string& ListeningEnds();   // 我知道了
const std::string& Agreed();          // 好的
const std::string& Yes();             // 是
const std::string& QuietPlease();     // 请大家保持安静，把手机设置为静音状态。
const std::string& MicrophoneLost();  // 话筒断开

// The command words.
const std::string& StartWord(); // 开始
const std::string& StopWord();  // 停

} // namespace SpeechTexts
