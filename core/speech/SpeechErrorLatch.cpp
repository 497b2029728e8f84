/*
 * Turns speech codes into operator lines and latches on the first failure. ReportSpeechError asks
 * DescribeSpeechError, which both decides whether a line is written and closes the latch. It then
 * writes the line FormatLine builds into the target and to the sink.
 */
#include "speech/SpeechErrorLatch.h"

#include "base/Gbk.h"
#include "speech/SpeechCodes.h"
#include "speech/SpeechErrorTable.h"

#include <utility>

SpeechErrorLatch::SpeechErrorLatch(LineSink sink) : m_sink(std::move(sink)) {}

void SpeechErrorLatch::ReportSpeechError(int code, int site, std::string& target) {
    std::string symbol;
    std::string message;
    // When suppressed, the target is left as it was and the sink gets nothing.
    if (!DescribeSpeechError(code, symbol, message)) {
        return;
    }
    target = FormatLine(code, site, symbol, message);
    if (m_sink) {
        m_sink(target);
    }
}

bool SpeechErrorLatch::DescribeSpeechError(int code, std::string& symbol, std::string& message) {
    // Once closed, every code is suppressed, successes included.
    if (m_set) {
        return false;
    }
    if (code == SpeechCode::kSuccess) {
        symbol = "MSP_SUCCESS";
        message = Gbk::fromUtf8("成功！");
        return true;
    }
    if (code == SpeechCode::kWavSuccess) {
        symbol = "WAV_SUCCESS";
        message = Gbk::fromUtf8("WAV转换成功！");
        return true;
    }
    // Any code but the two successes closes the latch, whether the table knows it or not; an
    // unknown code is reported as "other".
    m_set = true;
    if (const SpeechErrorTable::Entry* entry = SpeechErrorTable::Find(code)) {
        symbol = entry->symbol;
        message = entry->message;
    } else {
        symbol = "other";
        message = Gbk::fromUtf8("其他错误！");
    }
    return true;
}

std::string SpeechErrorLatch::FormatLine(int code, int site, const std::string& symbol,
                                         const std::string& message) {
    // Joined, not printf-formatted: the same bytes as "error %d:line %d , %s , %s".
    return "error " + std::to_string(code) + ":line " + std::to_string(site) + " , " + symbol +
           " , " + message;
}
