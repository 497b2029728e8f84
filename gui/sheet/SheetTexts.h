#pragma once

#include <QString>
#include <QStringList>

// What the settings sheet shows and tells the operator.
namespace SheetTexts {

QString sheetCaption();
QString ok();
QString cancel();

// Tab captions, in tab order.
QString mainTitleTab();
QString promptTab();
QString listTab();
QString prizeTab();
QString winnerTab();
QString aboutTab();
QString voiceTab();

QString warningCaption();
QString noticeCaption();

// The prize page.
QString prizeHint();
QString prizeNamesCut(const QStringList& names);
QString prizeNamesNotGbk(const QStringList& names);
// The text with each character GBK cannot hold written as its code, 〔U+1F381〕.
QString withCodesForNonGbk(const QString& text);

// The winners page.
QString importFilter();
// The export's file types: the workbook, CSV in UTF-8 with a BOM, CSV in GBK.
QString exportXlsxFilter();
QString exportCsvUtf8Filter();
QString exportCsvGbkFilter();
QString pictureFilter();
QString importUnreadable(const QString& file, const QString& why);
QString importUnknownType(const QString& file);
QString importEmpty(const QString& file);
// Why a workbook cannot be read; the reader library's own words may follow.
QString notXlsxWorkbook(const QString& detail);
QString notXlsWorkbook();
QString imported(int names);
QString exportUnknownType(const QString& file);
QString exportSourceUnreadable(const QString& why);
QString exportNotWritten(const QString& file, const QString& why);
QString exported(long long winners, long long absent, const QString& file);

// The background list's last entry, and its file dialog.
QString customBackground();
QString chooseBackgroundTitle();
QString backgroundFilter();
// A picked picture could not be copied into the show folder.
QString pictureNotCopied(const QString& picture, const QString& folder, const QString& why);
// A page's values could not be written to the style file.
QString styleNotSaved(const QString& file, const QString& why);

// How the draw order is shuffled.
QString drawModeLabel();
QString fairDraw();
QString classicDraw();
QString atNextStart();
// Whether draws by key speak too and the stop reads the winners' names (ANNOUNCE).
QString announceDraws();
// The screen the show goes on (SCREEN).
QString showScreenLabel();
QString primaryScreen();
QString screenNotConnected(const QString& name);
// Whether a presentation clicker's keys draw (CLICKER).
QString clickerKeys();
// Whether the show is scaled to fill its screen (FILLSCREEN).
QString fillScreen();

// The voice tab: the operator's own recordings of the command words.
QString voiceIntro();
QString recordWord(const QString& word);
QString clearRecordings();
QString checkWord();
QString recordingCount(int count);
QString sayWordNow(const QString& word);
QString sayAnyWordNow();
QString nothingHeard();
QString recordingKept(const QString& word);
QString recordingNotSaved(const QString& why);
QString heardWord(const QString& word); // empty: nothing recognised
QString noMicrophone(const QString& why);

// The voice tab: how the winners' names are read, and the operator's readings file.
QString nameReadingsTitle();
QString nameReadingsIntro(const QString& file);
QString readReadings();
QString readNamesAloud();
QString readingsInUse(const QString& file, int count);
QString noReadingsFile(const QString& file);
QString readingsNotUsed(int count); // the bad lines follow, one a line
QString namesRead(const QStringList& names);
QString nameReadAs(const QString& line, const QString& name, const QString& spoken);
QString listCannotBeRead(const QString& why);
QString listMissing(const QString& file);
QString listHasNoNames();
QString cannotSpeak();
QString namesNotRead(const QString& why);

} // namespace SheetTexts
