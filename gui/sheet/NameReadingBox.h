#pragma once

#include <QGroupBox>

class QLabel;
class QPushButton;
struct SheetContext;

// The part of the voice tab about names: how the winners' names are read, the
// operator's readings file (读音.txt) as the show uses it, "读取读音" to read
// it again after an edit, and "朗读名单" to hear a few names of the list in the
// show's own voice, those with a reading of their own first.
class NameReadingBox : public QGroupBox {
    Q_OBJECT
public:
    // How many names "朗读名单" reads: enough to hear the readings, short
    // enough not to hold up the show.
    static constexpr std::size_t kNamesRead = 5;

    NameReadingBox(SheetContext& context, QWidget* parent = nullptr);

private:
    void readReadings();
    void readNamesAloud();
    void showReadings();

    SheetContext& m_context;
    QLabel* m_readings = nullptr;
    QLabel* m_heard = nullptr;
};
