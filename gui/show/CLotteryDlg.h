#pragma once

#include "draw/DrawHost.h"
#include "show/ListLayout.h"
#include "show/ShowPainter.h"
#include "show/ShowSpeechHost.h"
#include "widgets/BoxPlacement.h"
#include "widgets/ScreenChoice.h"
#include "widgets/SheetPlacement.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QRegion>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

class CLotteryApp;
class CPicture;
class CPngPreview;
class CTextScroller;
class Clock;
class DrawCycle;
class HotKeyManager;
class QScreen;
class RandomGenerator;
class ShowSpeech;
class SoundPlayer;

// The show's one main window: frameless, on top, painted by itself, driven by
// hot keys. It owns the draw cycle and is the cycle's host: message boxes,
// sounds, the roll timer, repaints, the prize picture and the winners scroller;
// and the host of the show's voice, which it owns too.
class CLotteryDlg : public QDialog, public DrawHost, public ShowSpeechHost {
    Q_OBJECT
public:
    // The prize picture control's place in the built-in 1024 x 768 layout.
    static constexpr QRect kPrizePictureRect{362, 518, 300, 200};
    // The winners scroller's place.
    static constexpr QRect kScrollerRect{223, 237, 456, 303};

    CLotteryDlg(CLotteryApp& app, RandomGenerator& random, const Clock& clock, SoundPlayer& sound,
                QWidget* parent = nullptr);
    ~CLotteryDlg() override;

    // What DoModal returns when the show could not start.
    static constexpr int kShowRefused = -1;

    // Initialises and runs the window until it closes.
    int DoModal();
    // The start-up steps; false when the show cannot run (the list is missing or empty).
    bool OnInitDialog();
    void OnHotKey(int id);
    // A roll was stopped and its winners have not been painted yet: the draw
    // keys do nothing until they are.
    bool winnersUnseen() const { return m_winnersUnseen; }

    DrawCycle& cycle() { return *m_cycle; }
    CPngPreview& prizePicture() { return *m_prizePicture; }
    CTextScroller& scroller() { return *m_scroller; }
    ShowSpeech& speech() { return *m_speech; }
    HotKeyManager& hotKeys() { return *m_hotKeys; }
    bool rollTimerActive() const override { return m_rollTimer.isActive(); }
    // Where the list rows go now: at least every name of a turn, fitted above
    // the prize picture and the bottom of the window.
    ListLayout listLayout() const;
    // Where the scene lands on the window: scaled to fill it with FILLSCREEN,
    // one scene pixel per window pixel without.
    ShowScale scale() const;
    // The footer line on the window.
    QRect footerRect() const;
    bool hasBackground() const { return m_hasBackground; }

    // What of the show the settings sheet keeps in view: the names, the list,
    // the title and the prompt on the show's screen; with a second screen,
    // that screen alone, where the operator works and the room does not look.
    SheetPlacement::Show showInView() const;

    // Shows a background picture stretched over the window; a null image goes
    // back to the built-in one.
    void setBackgroundPicture(const QImage& picture);
    // The settings changed: the window takes its new place when FILLSCREEN
    // changed, and paints the looks as they are now.
    void applyLooks();

    // The window's place for a screen of this size, as laid out at start-up.
    static QRect windowGeometry(const QSize& screen, bool noBackground, bool fillScreen = false);
    // The screen the show goes on (SCREEN of the style file; by default the
    // primary screen), and the operator's screen when that is another one.
    QScreen* chosenScreen() const;
    QScreen* operatorScreen() const;
    // Moves the window onto the chosen screen; the settings sheet's choice
    // and screens coming and going call it while the show runs.
    void placeOnChosenScreen();

    // DrawHost
    void showMessage(const std::string& text, const std::string& caption,
                     MessageIcon icon) override;
    bool askYesNo(const std::string& text, const std::string& caption) override;
    void playSound(const std::string& fileName, bool loop) override;
    void startRollTimer() override;
    void stopRollTimer() override;
    void startPhaseTimer(int milliseconds) override;
    void stopPhaseTimer() override;
    void invalidatePrompt() override;
    void invalidateListRows(int rowCount) override;
    void setPrizePictureVisible(bool visible) override;
    void showPrizePicture(const std::filesystem::path& pngFile) override;
    void setScrollerLines(const std::vector<std::string>& lines) override;
    void setScrollerStep(int pixels) override;
    void setScrollerVisible(bool visible) override;
    void startScrollerTimer() override;
    void stopScrollerTimer() override;
    void announce(const std::string& text) override;
    void pause(int milliseconds) override;
    void announceWinners(const std::vector<std::string>& entries) override;
    void closeMainWindow() override;
    void showDataChanged() override;

    // ShowSpeechHost (and showMessage, pause and the roll timer above)
    void invalidateFooter() override;

signals:
    // The participant list or the prize table changed: a settings sheet
    // showing them shows them anew.
    void showDataDidChange();
    // The window has taken its place on the screen, above the others.
    void laidOut();
    // The operator asked for the settings sheet (hot key id 5).
    void settingsRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void loadBackground();
    void attachClickerKeys();
    void catchUpRoll();
    void invalidateList();
    int rollFrameIntervalMs() const;
    void layOut();
    ScreenChoice::Choice screenChoice(std::vector<ScreenChoice::Screen>& screens) const;
    std::vector<std::string> startupProblems() const;
    QRect boxScreen() const;
    QRect showGeometry() const;
    // The prize picture and the winners scroller at their places in the scene.
    void placeChildren();
    ShowScene scene() const;
    int listRowsToShow() const;
    QRect listRoom() const;
    QRect listArea() const;
    // What the message boxes stay off: the list, and above all its names.
    BoxPlacement::KeepClear keepClearOfBoxes() const;
    bool rollRunning() const;
    void noteRollEnd(bool wasRolling);

    CLotteryApp& m_app;
    RandomGenerator& m_random;
    SoundPlayer& m_sound;
    std::unique_ptr<CTextScroller> m_scroller;
    std::unique_ptr<CPngPreview> m_prizePicture;
    std::unique_ptr<CPicture> m_background;
    std::unique_ptr<DrawCycle> m_cycle;
    std::unique_ptr<HotKeyManager> m_hotKeys;
    ShowSpeech* m_speech; // a child: announcements and voice commands
    ShowPainter m_painter;
    QTimer m_rollTimer;            // wakes the roll for each frame it shows
    QTimer m_phaseTimer;           // the draw's timer: an absent mark's end, an early stop's
    QElapsedTimer m_rollClock;     // since the roll started
    qint64 m_ticksDone = 0;        // roll ticks made since then
    QRegion m_listShown;           // where the list has ink on the screen, as far as painted
    bool m_rollCatchingUp = false; // ticks are being made: the list is repainted once after
    bool m_listChanged = false;    // the list changed while catching up
    bool m_winnersUnseen = false;  // a stop's winners are not painted yet: the draw keys wait
    bool m_hasBackground = false; // a background picture was loaded: the window fills the screen
    bool m_placedFilling = false; // the children were placed for a scene scaled to the window
    bool m_wideBackgroundSet = false;
    bool m_inModalLoop = false;
    bool m_closeRequested = false;
    int m_pauseDepth = 0;     // pauses under way, nested
    QList<int> m_heldHotKeys; // hot keys pressed during a pause
};
