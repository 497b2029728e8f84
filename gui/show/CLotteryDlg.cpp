#include "show/CLotteryDlg.h"

#include "ResourcePaths.h"
#include "base/FileIo.h"
#include "base/Gbk.h"
#include "draw/DrawCycle.h"
#include "draw/DrawTexts.h"
#include "draw/StartupCheck.h"
#include "draw/StartupCheckTexts.h"
#include "imaging/CPicture.h"
#include "imaging/PictureTexts.h"
#include "platform/HotKeyManager.h"
#include "platform/QtText.h"
#include "platform/SoundPlayer.h"
#include "platform/SwallowedKeysFilter.h"
#include "settings/CLotteryApp.h"
#include "show/ClickerKeys.h"
#include "show/HotKeyTable.h"
#include "show/ListLayout.h"
#include "show/ShowSpeech.h"
#include "widgets/CPngPreview.h"
#include "widgets/CTextScroller.h"
#include "widgets/MessageBoxes.h"
#include "widgets/ScreenChoice.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The roll cursor moves one name every 10 ms. The window wakes for a frame
// every second display frame or so (about 30 a second) and moves the cursor
// by the ticks that fell due since: names change far faster than anyone can
// read them either way, and each frame drawn costs the show and the X server
// alike, for the hours a show runs on a laptop's battery.
constexpr int kRollTickMs = 10;
constexpr double kMinRollFrameMs = 30.0;
constexpr int kMaxRollFrameMs = 50;
// After a stall (a message box from another part of the program), the roll
// goes on from where it was instead of racing through the missed ticks.
constexpr qint64 kMaxTicksPerFrame = 10;
constexpr QSize kBuiltInSize{1024, 768};
constexpr int kPrizePictureBottomGap = 50;
// A pause looks this often whether the show's voice has been heard to its end,
// and waits at most this long past the end the sound queue foresaw.
constexpr int kSpokenPollMs = 20;
constexpr qint64 kSpokenSlackMs = 2000;

} // namespace

CLotteryDlg::CLotteryDlg(CLotteryApp& app, RandomGenerator& random, const Clock& clock,
                         SoundPlayer& sound, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_app(app),
      m_random(random), m_sound(sound) {
    setWindowTitle(QStringLiteral("Zanfor"));
    setWindowIcon(QIcon(QString::fromUtf8(ResourcePaths::kIcon)));
    // The show paints every pixel itself; erasing first would only flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Enter, Escape, Space and F1 never close the show nor ask for help.
    new SwallowedKeysFilter(*this);
    m_painter.setBuiltInBackground(QImage(QString::fromUtf8(ResourcePaths::kBackground)));
    m_rollTimer.setTimerType(Qt::PreciseTimer);
    m_rollTimer.setInterval(rollFrameIntervalMs());
    connect(&m_rollTimer, &QTimer::timeout, this, &CLotteryDlg::catchUpRoll);
    m_phaseTimer.setSingleShot(true);
    m_phaseTimer.setTimerType(Qt::PreciseTimer); // an early stop ends when the roll is old enough
    // A stop the draw put off until the roll was old enough ends the roll here.
    connect(&m_phaseTimer, &QTimer::timeout, this, [this] {
        const bool wasRolling = rollRunning();
        m_cycle->OnPhaseTimeout();
        noteRollEnd(wasRolling);
    });
    m_cycle =
        std::make_unique<DrawCycle>(m_app.folder(), m_app.prizeTable(), *this, m_random, clock);
    m_speech = new ShowSpeech(*m_cycle, *this, m_sound, m_app.folder().path(), this);
}

CLotteryDlg::~CLotteryDlg() = default;

int CLotteryDlg::DoModal() {
    if (!OnInitDialog()) {
        return kShowRefused;
    }
    if (m_closeRequested) {
        return QDialog::Rejected;
    }
    m_inModalLoop = true;
    const int result = exec();
    m_inModalLoop = false;
    // The program ends with the window: the table in memory goes, the file keeps the last save.
    m_app.prizeTable().records().clear();
    return result;
}

bool CLotteryDlg::OnInitDialog() {
    m_scroller = std::make_unique<CTextScroller>(kScrollerRect, this);
    loadBackground();
    m_prizePicture = std::make_unique<CPngPreview>(this);
    m_prizePicture->CreatePreview(kPrizePictureRect, this);

    m_app.LoadDisplaySettings();
    m_cycle->setDrawMode(m_app.drawMode());
    // Settings that would make the show misbehave later are told now, at once;
    // those that would draw from the wrong list or lose results stop it.
    if (const StartupCheck::Findings findings =
            StartupCheck::Run(m_app.folder(), startupProblems());
        !findings.empty()) {
        showMessage(findings.message(), StartupCheckTexts::Caption(), MessageIcon::Exclamation);
        if (findings.refuse) {
            closeMainWindow();
            return false;
        }
    }
    if (!m_cycle->LoadParticipants()) {
        return false;
    }
    layOut();

    m_scroller->hide();

    // A key another program holds simply never arrives, as it always has.
    m_hotKeys = std::make_unique<HotKeyManager>();
    connect(m_hotKeys.get(), &HotKeyManager::hotKeyPressed, this, &CLotteryDlg::OnHotKey);
    m_hotKeys->registerHotKeys(HotKeyTable::bindings());
    m_hotKeys->attachWindow(*this);
    attachClickerKeys();
    return true;
}

// A presentation clicker's keys start and stop draws as the hot keys do,
// through the same door, while the show has the focus and CLICKER is on.
void CLotteryDlg::attachClickerKeys() {
    auto* clicker = new ClickerKeys(*this, [this] { return m_app.clickerKeys().on; });
    for (const HotKeyManager::Binding& binding : HotKeyTable::clickerBindings()) {
        clicker->add(binding.key, binding.id);
    }
    connect(clicker, &ClickerKeys::pressed, this, &CLotteryDlg::OnHotKey);
}

// What start-up met, and a screen SCREEN names that is not there: the show
// goes on the primary screen, and the operator hears why.
std::vector<std::string> CLotteryDlg::startupProblems() const {
    std::vector<std::string> problems = m_app.startupProblems();
    std::vector<ScreenChoice::Screen> screens;
    const ScreenChoice::Choice choice = screenChoice(screens);
    if (!choice.found) {
        const QString primary =
            choice.index < 0 ? QString() : screens[static_cast<std::size_t>(choice.index)].name;
        problems.push_back(
            StartupCheckTexts::ScreenNotConnected(m_app.showScreen(), QtText::toGbk(primary)));
    }
    return problems;
}

void CLotteryDlg::loadBackground() {
    const std::filesystem::path file = m_app.folder().backgroundPicture();
    if (!FileIo::FileExists(file)) {
        return;
    }
    m_background = std::make_unique<CPicture>();
    if (const Result<> loaded = m_background->Load(file); !loaded) {
        MessageBoxes::Show(this, QtText::toGbk(QString::fromStdString(loaded.error())),
                           QtText::toGbk(PictureTexts::kErrorCaption), MessageIcon::Stop);
        return;
    }
    m_hasBackground = true;
    m_painter.setBackgroundPicture(m_background->image());
}

void CLotteryDlg::setBackgroundPicture(const QImage& picture) {
    m_painter.setBackgroundPicture(picture);
    update();
}

QRect CLotteryDlg::windowGeometry(const QSize& screen, bool noBackground, bool fillScreen) {
    if (!noBackground || fillScreen) {
        return QRect(QPoint(0, 0), screen);
    }
    if (screen.width() <= kBuiltInSize.width() && screen.height() <= kBuiltInSize.height()) {
        return QRect(QPoint(0, 0), kBuiltInSize);
    }
    return QRect(QPoint((screen.width() - kBuiltInSize.width()) / 2,
                        (screen.height() - kBuiltInSize.height()) / 2),
                 kBuiltInSize);
}

void CLotteryDlg::layOut() {
    placeOnChosenScreen();
    show();
    raise();
    activateWindow();
    emit laidOut();
    // A projector plugged in (or switched off) while the show runs: the show
    // goes to the screen SCREEN names once it is there, and back to the
    // primary one when its screen is gone. Queued, so that Qt has finished
    // its own moves first.
    const auto replace = [this] {
        QTimer::singleShot(0, this, &CLotteryDlg::placeOnChosenScreen);
    };
    connect(qApp, &QGuiApplication::screenAdded, this, replace);
    connect(qApp, &QGuiApplication::screenRemoved, this, replace);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, replace);
}

ScreenChoice::Choice CLotteryDlg::screenChoice(std::vector<ScreenChoice::Screen>& screens) const {
    screens = ScreenChoice::current();
    return ScreenChoice::forShow(screens, QtText::fromGbk(m_app.showScreen()));
}

QScreen* CLotteryDlg::chosenScreen() const {
    std::vector<ScreenChoice::Screen> screens;
    const ScreenChoice::Choice choice = screenChoice(screens);
    return choice.index < 0 ? nullptr
                            : ScreenChoice::find(screens[static_cast<std::size_t>(choice.index)]);
}

// The window's place on the screen of the show (SCREEN, by default the
// primary screen, where the show has always gone).
void CLotteryDlg::placeOnChosenScreen() {
    QScreen* screen = chosenScreen();
    if (screen && screen != this->screen()) {
        setScreen(screen);
    }
    // Without a window manager a full-screen request is ignored: place it ourselves.
    setGeometry(showGeometry());
    placeChildren();
}

QRect CLotteryDlg::showGeometry() const {
    const QScreen* screen = chosenScreen();
    const QRect area = screen ? screen->geometry() : QRect(QPoint(0, 0), kBuiltInSize);
    return windowGeometry(area.size(), !m_hasBackground, m_app.fillScreen().on)
        .translated(area.topLeft());
}

void CLotteryDlg::placeChildren() {
    m_placedFilling = m_app.fillScreen().on;
    if (m_placedFilling) {
        // Loaded only for a show that fills its screen: a large picture.
        if (!m_wideBackgroundSet) {
            using namespace ResourcePaths;
            m_painter.setWideBackground(QImage(QString::fromUtf8(kWideBackground)),
                                        QRect(kWideBackgroundSceneLeft, kWideBackgroundSceneTop,
                                              kWideBackgroundSceneWidth,
                                              kWideBackgroundSceneHeight));
            m_wideBackgroundSet = true;
        }
        const ShowScale s = scale();
        m_prizePicture->setGeometry(s.toWindow(kPrizePictureRect));
        m_scroller->setGeometry(s.toWindow(kScrollerRect));
        m_scroller->SetLineHeight(s.length(CTextScroller::kLineHeight));
        return;
    }
    const QSize picture = m_prizePicture->creationSize();
    m_prizePicture->setGeometry(
        m_hasBackground ? QRect(QPoint((width() - picture.width()) / 2,
                                       height() - picture.height() - kPrizePictureBottomGap),
                                picture)
                        : kPrizePictureRect);
    m_scroller->setGeometry(kScrollerRect);
    m_scroller->SetLineHeight(CTextScroller::kLineHeight);
}

void CLotteryDlg::applyLooks() {
    if (isVisible() && m_placedFilling != m_app.fillScreen().on) {
        setGeometry(showGeometry());
        placeChildren();
    }
    update();
}

void CLotteryDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // A show that fills its screen follows it (a window manager's own idea
    // of full screen, a screen that changed its mode).
    if (m_placedFilling) {
        placeChildren();
    }
}

ShowScale CLotteryDlg::scale() const {
    return m_app.fillScreen().on ? ShowScale::filling(size()) : ShowScale();
}

QRect CLotteryDlg::footerRect() const {
    return scale().toWindow(ShowPainter::kFooterRect);
}

namespace {

bool isDrawKey(int id) {
    return id == HotKeyTable::kDraw || id == HotKeyTable::kDrawAlternate ||
           id == HotKeyTable::kExtraDraw || id == HotKeyTable::kMarkAbsent;
}

} // namespace

bool CLotteryDlg::rollRunning() const {
    return m_cycle->anyRoll();
}

void CLotteryDlg::OnHotKey(int id) {
    // A key pressed while a message box waits for its answer would open a
    // second box and, once both are answered, run turns nobody saw.
    if (MessageBoxes::IsOpen()) {
        return;
    }
    // A key pressed during a pause waits for its end, as a key pressed during
    // any other step does: a draw is never stopped half started.
    if (m_pauseDepth > 0) {
        m_heldHotKeys.append(id);
        return;
    }
    // Keys queued faster than the window paints (a stuck key, a burst from a
    // remote) would otherwise start and stop turn after turn whose winners
    // never reach the screen. Until the winners of a stop are painted, the
    // draw keys do nothing.
    if (isDrawKey(id) && m_winnersUnseen) {
        return;
    }
    const bool wasRolling = rollRunning();
    switch (id) {
    case HotKeyTable::kDraw:
    case HotKeyTable::kDrawAlternate:
        // With ANNOUNCE on, a draw by key speaks as a draw by voice does.
        m_cycle->OnDraw(m_app.announce().on);
        break;
    case HotKeyTable::kExtraDraw:
        m_cycle->OnExtraDraw();
        break;
    case HotKeyTable::kMarkAbsent:
        m_cycle->OnMarkAbsent();
        break;
    case HotKeyTable::kSettings:
        emit settingsRequested();
        break;
    case HotKeyTable::kStartListening:
        m_speech->OnStartListeningKey();
        break;
    case HotKeyTable::kStopListening:
        m_speech->OnStopListeningKey();
        break;
    default:
        break;
    }
    if (isDrawKey(id)) {
        noteRollEnd(wasRolling);
    }
}

// A roll that was running before and is not now has just shown its winners
// in the list; the draw keys wait until they are painted.
void CLotteryDlg::noteRollEnd(bool wasRolling) {
    if (wasRolling && !rollRunning()) {
        m_winnersUnseen = true;
        update(listArea());
    }
}

ShowScene CLotteryDlg::scene() const {
    ShowScene s;
    s.scale = scale();
    const ShowLooks& looks = m_app.looks();
    s.mainTitleStyle = looks.mainTitle;
    s.promptStyle = looks.prompt;
    s.listStyle = looks.list;
    s.mainTitle = looks.mainTitleText;
    s.prompt = m_cycle->promptText();
    s.footer = m_speech->footerText();
    // While the winners list floats up at the end, it stands for the list:
    // the last turn's names stay with the draw but are not drawn, also
    // where rows reach beyond the scroller.
    if (m_scroller->isHidden()) {
        s.shownNames = m_cycle->shownNames();
        s.rowNotes = m_cycle->rowNotes();
        s.numberRows = m_cycle->marking();
        s.highlightRow = m_cycle->markedRow();
    }
    s.listRows = listRowsToShow();
    s.listBottom = listRoom().bottom();
    if (m_cycle->resultsWaiting()) {
        s.notice = DrawTexts::ResultsWaitingNotice();
    }
    return s;
}

// Every winner of a turn has a row: the rows of the list area, or as many as
// the current prize gives places in a turn, or as many names as are shown.
int CLotteryDlg::listRowsToShow() const {
    int rows = static_cast<int>(m_cycle->shownNames().size());
    const PrizeTable& table = m_app.prizeTable();
    if (!table.empty()) {
        const PrizeRecord& prize = table.records().front();
        rows = std::max(rows,
                        std::min({prize.perCount, prize.totalCount, DrawCycle::kMaxRollingNames}));
    }
    return rows;
}

// The list may use the window down to the prize picture, where that stands
// below the list: names under the picture would be hidden from the audience.
QRect CLotteryDlg::listRoom() const {
    QRect room = rect();
    const QRect list = scale().areaRect(m_app.looks().list);
    if (m_prizePicture && m_prizePicture->isVisible()) {
        const QRect picture = m_prizePicture->geometry();
        const bool across = picture.left() <= list.right() && picture.right() >= list.left();
        if (across && picture.top() > list.top()) {
            room.setBottom(std::min(room.bottom(), picture.top() - 1));
        }
    }
    return room;
}

ListLayout CLotteryDlg::listLayout() const {
    return ListLayout(m_app.looks().list, listRowsToShow(), listRoom(), scale());
}

QRect CLotteryDlg::listArea() const {
    return listLayout().area();
}

void CLotteryDlg::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect listInk = m_painter.paint(painter, rect(), event->region(), scene());
    m_listShown =
        m_listShown.subtracted(event->region()).united(event->region().intersected(listInk));
    if (m_winnersUnseen && QRegion(listArea()).subtracted(event->region()).isEmpty()) {
        m_winnersUnseen = false;
    }
}

void CLotteryDlg::keyPressEvent(QKeyEvent* event) {
    // Without a window manager (or where it leaves the key to the window)
    // Alt+F4 still ends the show, as it does everywhere else.
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::AltModifier) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CLotteryDlg::closeEvent(QCloseEvent* event) {
    // A window-manager close (Alt+F4) ends the program, as it always has.
    event->accept();
    QDialog::closeEvent(event);
}

// The boxes stay off the list, so the audience keeps seeing the winners; where
// the screen leaves no room for that, off the rows that hold names and the ink
// the list put on the screen.
BoxPlacement::KeepClear CLotteryDlg::keepClearOfBoxes() const {
    if (!isVisible()) {
        return {};
    }
    const QRect list = listArea().united(
        scale().toWindow(ListLayout::sceneRowsRect(m_app.looks().list, m_cycle->listRowCount())));
    const ListLayout rows = listLayout();
    const int named = std::min(rows.rowCount(), static_cast<int>(m_cycle->shownNames().size()));
    QRect names = m_listShown.boundingRect();
    if (named > 0) {
        names |= rows.rowRect(0).united(rows.rowRect(named - 1));
    }
    const auto global = [this](const QRect& rect) {
        return rect.isValid() ? QRect(mapToGlobal(rect.topLeft()), rect.size()) : QRect();
    };
    return {global(list), global(names)};
}

// The operator's screen when it is not the show's: the primary one while the
// show is on a projector; with the show on the primary, another screen. Null
// with a single screen.
QScreen* CLotteryDlg::operatorScreen() const {
    const std::vector<ScreenChoice::Screen> screens = ScreenChoice::current();
    const QScreen* own = screen();
    int show = -1;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        if (own && screens[i].name == own->name() && screens[i].geometry == own->geometry()) {
            show = static_cast<int>(i);
        }
    }
    const int other = ScreenChoice::operatorScreen(screens, show);
    return other < 0 ? nullptr : ScreenChoice::find(screens[static_cast<std::size_t>(other)]);
}

// A message box opens on the primary screen, the operator's, while the show
// is on another: there the operator sees it and answers it, and the room goes
// on seeing the show. With the show on the primary screen it stays there, off
// the winners.
QRect CLotteryDlg::boxScreen() const {
    const QScreen* own = screen();
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!isVisible() || !own || !primary || own == primary) {
        return {};
    }
    return primary->geometry();
}

SheetPlacement::Show CLotteryDlg::showInView() const {
    if (const QScreen* other = operatorScreen()) {
        return {other->availableGeometry(), {}, {}, {}};
    }
    QScreen* own = screen();
    const BoxPlacement::KeepClear list = keepClearOfBoxes();
    const ShowLooks& looks = m_app.looks();
    const ShowScale onWindow = scale();
    const auto areaOf = [this, &onWindow](const TextAreaStyle& style) {
        const QRect area = onWindow.areaRect(style);
        return QRect(mapToGlobal(area.topLeft()), area.size());
    };
    return {own ? own->geometry() : QRect(), list.names, list.list,
            areaOf(looks.mainTitle).united(areaOf(looks.prompt))};
}

void CLotteryDlg::showMessage(const std::string& text, const std::string& caption,
                              MessageIcon icon) {
    MessageBoxes::Show(this, text, caption, icon, keepClearOfBoxes(), boxScreen());
    if (MessageBoxes::EndRequested()) {
        closeMainWindow();
    }
}

bool CLotteryDlg::askYesNo(const std::string& text, const std::string& caption) {
    const bool yes =
        MessageBoxes::AskYesNo(this, text, caption, keepClearOfBoxes(), boxScreen());
    if (MessageBoxes::EndRequested()) {
        closeMainWindow();
        return false;
    }
    return yes;
}

void CLotteryDlg::playSound(const std::string& fileName, bool loop) {
    m_sound.play(QString::fromStdString(m_app.folder().file(fileName).u8string()), loop);
}

void CLotteryDlg::startRollTimer() {
    m_rollClock.start();
    m_ticksDone = 0;
    m_rollTimer.start();
}

// The stop takes the names under the cursor at the instant of the key: the
// ticks due until then are made first.
void CLotteryDlg::stopRollTimer() {
    if (m_rollTimer.isActive()) {
        catchUpRoll();
    }
    m_rollTimer.stop();
}

void CLotteryDlg::catchUpRoll() {
    const qint64 due = m_rollClock.elapsed() / kRollTickMs;
    if (due - m_ticksDone > kMaxTicksPerFrame) {
        m_ticksDone = due - kMaxTicksPerFrame;
    }
    m_rollCatchingUp = true;
    for (; m_ticksDone < due; ++m_ticksDone) {
        m_cycle->RollTick();
    }
    m_rollCatchingUp = false;
    if (std::exchange(m_listChanged, false)) {
        invalidateList();
    }
}

void CLotteryDlg::invalidateFooter() {
    update(footerRect());
}

// A whole number of display frames, so that frames fall evenly on the screen's.
int CLotteryDlg::rollFrameIntervalMs() const {
    const QScreen* shown = screen();
    const qreal hz = shown && shown->refreshRate() > 1 ? shown->refreshRate() : 60.0;
    const double displayFrameMs = 1000.0 / hz;
    const double frames = std::max(1.0, std::ceil(kMinRollFrameMs / displayFrameMs - 1e-6));
    return std::clamp(static_cast<int>(std::lround(displayFrameMs * frames)), kRollTickMs,
                      kMaxRollFrameMs);
}

void CLotteryDlg::startPhaseTimer(int milliseconds) {
    m_phaseTimer.start(milliseconds);
}

void CLotteryDlg::stopPhaseTimer() {
    m_phaseTimer.stop();
}

void CLotteryDlg::showDataChanged() {
    emit showDataDidChange();
}

void CLotteryDlg::invalidatePrompt() {
    const ShowScale onWindow = scale();
    update(onWindow.areaRect(m_app.looks().prompt));
    update(onWindow.toWindow(ShowPainter::kNoticeRect));
}

// The ticks of one frame change the list several times; it is worked out
// and repainted once, after the last.
void CLotteryDlg::invalidateListRows(int /*rowCount: the list's ink tells more*/) {
    if (m_rollCatchingUp) {
        m_listChanged = true;
        return;
    }
    invalidateList();
}

// Only where names are and were is repainted: the background between and
// beside them does not change. One rectangle keeps the flush to the screen
// in one piece.
void CLotteryDlg::invalidateList() {
    update(m_listShown.boundingRect().united(m_painter.listInk(rect(), scene())));
}

// The list's room ends above a visible prize picture: when the picture comes
// or goes, the rows are laid out anew and repainted where they were and are.
void CLotteryDlg::setPrizePictureVisible(bool visible) {
    if (m_prizePicture->isHidden() != visible) {
        return;
    }
    m_prizePicture->setVisible(visible);
    invalidateList();
}

// A picture that cannot be decoded leaves the control empty and hidden: the
// previous prize's picture must not stand for this one.
void CLotteryDlg::showPrizePicture(const std::filesystem::path& pngFile) {
    if (!m_prizePicture->ShowPng(pngFile)) {
        m_prizePicture->Clear();
        setPrizePictureVisible(false);
    }
}

void CLotteryDlg::setScrollerLines(const std::vector<std::string>& lines) {
    m_scroller->SetLines(lines);
}

void CLotteryDlg::setScrollerStep(int pixels) {
    // The list floats up as fast across a scaled scene as across the old one.
    m_scroller->SetScrollStep(scale().length(pixels));
}

void CLotteryDlg::setScrollerVisible(bool visible) {
    m_scroller->setVisible(visible);
    invalidateList(); // the list is not drawn while the scroller stands for it
}

void CLotteryDlg::startScrollerTimer() {
    m_scroller->Start();
}

void CLotteryDlg::stopScrollerTimer() {
    m_scroller->Stop();
}

void CLotteryDlg::announce(const std::string& text) {
    m_speech->Announce(text);
}

void CLotteryDlg::announceWinners(const std::vector<std::string>& entries) {
    m_speech->AnnounceWinners(entries, m_app.announce().on, m_app.nameReadings());
}

void CLotteryDlg::pause(int milliseconds) {
    // The pause after an announcement: painting and the roll go on, key
    // presses wait. System-wide hot keys reach the window even through an
    // event loop that excludes user input, so they are held back by hand and
    // handled, in order, once the step that paused has ended.
    //
    // It lasts until what was said has been heard to its end, so that the
    // next step (the drum, the stop, the next line) follows the real end of
    // the sound instead of a guess; should the sound output stall, it ends
    // a while after the sound should have.
    ++m_pauseDepth;
    QElapsedTimer since;
    since.start();
    const qint64 latest = std::max<qint64>(milliseconds, m_sound.msUntilSpoken() + kSpokenSlackMs);
    QEventLoop loop;
    QTimer check;
    check.setTimerType(Qt::PreciseTimer);
    connect(&check, &QTimer::timeout, &loop, [&] {
        const qint64 elapsed = since.elapsed();
        if (elapsed >= latest || (elapsed >= milliseconds && !m_sound.speaking())) {
            loop.quit();
        }
    });
    check.start(std::clamp(milliseconds, 1, kSpokenPollMs));
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (--m_pauseDepth == 0 && !m_heldHotKeys.isEmpty()) {
        QTimer::singleShot(0, this, [this] {
            const QList<int> held = std::exchange(m_heldHotKeys, {});
            for (int id : held) {
                OnHotKey(id);
            }
        });
    }
}

void CLotteryDlg::closeMainWindow() {
    if (m_inModalLoop) {
        reject();
    } else {
        m_closeRequested = true;
    }
}
