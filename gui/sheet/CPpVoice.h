#pragma once

#include "sheet/SheetPage.h"

#include <QByteArray>
#include <QString>
#include <QTimer>
#include <filesystem>
#include <string>

class AudioCapture;
class QLabel;
class QPushButton;
struct SheetContext;

// The voice tab: the operator records a few sayings of "开始" and "停" from
// the microphone, kept in the program folder and heard by voice commands next
// to the built-in examples, and checks at once what a saying is heard as.
// Recording runs on the capture's thread: the sheet keeps answering, and
// without a microphone the page says so. Below, how the winners' names are
// read (NameReadingBox).
class CPpVoice : public SheetPage {
    Q_OBJECT
public:
    // How long one recording lasts.
    static constexpr int kRecordMs = 2000;

    CPpVoice(SheetContext& context, QWidget* parent = nullptr);
    ~CPpVoice() override;

    bool busy() const { return m_mode != Mode::Idle; }

private:
    enum class Mode { Idle, Record, Check };

    void begin(Mode mode, const std::string& gbkWord);
    void finish();
    void showCounts();
    void setBusy(bool busy);

    std::filesystem::path m_programFolder;
    AudioCapture* m_capture = nullptr;
    QTimer m_deadline;
    Mode m_mode = Mode::Idle;
    std::string m_word; // GBK, what is being recorded
    QByteArray m_sound;

    QPushButton* m_recordStart = nullptr;
    QPushButton* m_recordStop = nullptr;
    QPushButton* m_clearStart = nullptr;
    QPushButton* m_clearStop = nullptr;
    QPushButton* m_check = nullptr;
    QLabel* m_startCount = nullptr;
    QLabel* m_stopCount = nullptr;
    QLabel* m_heard = nullptr;
    QLabel* m_status = nullptr;
};
