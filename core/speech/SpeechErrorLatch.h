#pragma once

#include <functional>
#include <string>

// Turns the codes of the speech calls into one line for the operator:
//   error <code>:line <site> , <symbol> , <message>
// written into the speech status text and to a line sink (standard output in
// the show). Only the first failure of a synthesis or of a listening is
// reported: the latch closes on it and stays closed until clear(). Codes 0 and
// 9000 are successes: their lines are written and the latch stays open.
class SpeechErrorLatch {
public:
    // Receives every written line (GBK).
    using LineSink = std::function<void(const std::string& line)>;

    explicit SpeechErrorLatch(LineSink sink = {});

    void clear() { m_set = false; }
    bool isSet() const { return m_set; }

    // Writes the line of the code into `target` and to the sink, unless the
    // latch suppresses it.
    void ReportSpeechError(int code, int site, std::string& target);

    // Symbol and message of the code; false when the latch suppresses the line.
    // A failure code closes the latch.
    bool DescribeSpeechError(int code, std::string& symbol, std::string& message);

    // The line the report writes.
    static std::string FormatLine(int code, int site, const std::string& symbol,
                                  const std::string& message);

private:
    LineSink m_sink;
    bool m_set = false;
};
