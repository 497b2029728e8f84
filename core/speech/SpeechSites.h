#pragma once

// The site numbers the show's speech calls report their codes with: each
// error line names the call that failed.
namespace SpeechSite {

constexpr int kSynthesisLogin = 1536;
constexpr int kSynthesisBegin = 1545;
constexpr int kTextPut = 1550;
constexpr int kPcmFileOpen = 1558;
constexpr int kAudioGet = 1569;
constexpr int kSynthesisEnd = 1577;
constexpr int kSynthesisLogout = 1582;
constexpr int kPcmToWav = 1587;

constexpr int kRecognitionLogin = 2002;
constexpr int kRecognitionBegin = 2007;
constexpr int kAudioWrite = 1648;
constexpr int kLastAudioWrite = 2039;
constexpr int kGetResult = 1754;
constexpr int kRecognitionEnd = 1777;
constexpr int kRecognitionLogout = 1784;
constexpr int kRecordFileAppend = 1616;
constexpr int kRecordFileCreate = 2025;

} // namespace SpeechSite
