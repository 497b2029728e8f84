#pragma once

#include <filesystem>
#include <string>

// The texts the draw shows, speaks and writes, as GBK bytes. Names and entries
// are joined by concatenation, never through printf, so a NUL byte or a '%' in
// a participant's line is kept as it is.
namespace DrawTexts {

// Message box captions.
const std::string& Notice();  // 提示
const std::string& Warning(); // 警告

// Start-up checks of the participant list.
// The original text, then where the list goes and how to make or import one.
std::string ListMissing(const std::filesystem::path& file);
std::string ListWhereAndHow(const std::filesystem::path& file);
const std::string& ListEmpty();
// `reason`: CLineFile's, in the show's words.
std::string ListUnreadable(const std::filesystem::path& file, const std::string& reason);
std::string PoolSmallerThanPrizes(long long poolSize, long long totalRemaining);

// DRAWMODE holds a value the program does not know; the show draws fair.
std::string DrawModeUnknown(const std::string& value);

const std::string& PoolEmptyQuestion();
const std::string& PrizeUnusable();

// Prompts.
const std::string& Ready();
std::string Drawing(const std::string& prizeName);
std::string Places(const std::string& prizeName, long long first, long long last);
std::string Place(const std::string& prizeName, long long place);
const std::string& ResultsFollow();
std::string ExtraPlace(const std::string& prizeName, long long place);
std::string AfterResultsPlace(const std::string& prizeName);

// Announcements.
std::string PrizeComing(const std::string& prizeName);
const std::string& WinnersFollow();
const std::string& DrawFinished();

// Record texts and run-log lines.
const std::string& ExtraPrize(); // 追加奖
std::string WinnerRecord(const std::string& prizeName, const std::string& entry);
std::string WinnerLine(const std::string& prizeName, long long ordinal, const std::string& entry);
std::string ExtraLine(const std::string& prizeName, long long ordinal, const std::string& entry);
std::string AfterResultsLine(const std::string& prizeName, const std::string& entry);

// An absent winner and the place drawn again: the prompt of the replacement
// roll, the note beside the row, the run-log lines of the absence and of the
// replacement, and the refusal when nobody is left to draw.
std::string Redrawing(const std::string& prizeName, long long place);
std::string AbsentNote(const std::string& absentName);
std::string AbsentLine(const std::string& prizeName, long long place, const std::string& entry);
std::string RedrawLine(const std::string& prizeName, long long place, const std::string& entry);
std::string NobodyToRedraw(const std::string& absentName);
// The absent winner's record is not in the winners file: nothing changes.
std::string AbsentNotRecorded(const std::string& absentName, const std::string& reason);
std::string AbsentListNotWritten(const std::string& reason);
// The absent list in the program folder: GBK, one name a line.
const std::string& AbsentListFileName(); // 缺席名单.txt

// Files the draw could not write, each in a line of ResultsWaiting().
std::string WinnersNotWritten(const std::string& reason);
std::string RunLogNotWritten(const std::string& reason);
std::string ListNotSaved(const std::string& reason);
std::string PrizesNotSaved(const std::string& reason);
std::string JournalNotRemoved(const std::string& reason);
// A turn recorded in its journal whose files are not all written yet.
std::string ResultsWaiting(const std::string& whatFailed);
// A turn whose journal could not be written: nobody was drawn.
std::string TurnNotDrawn(const std::string& reason);
// A new turn refused because the last one's results still cannot be saved.
std::string WaitingTurnNotFinished(const std::string& reason);
// On screen while results wait to be saved.
const std::string& ResultsWaitingNotice();

// The settings sheet's changes of the show's data, and why the draw refuses
// one. An action is what the operator tried ("导入抽奖名单").
const std::string& ImportAction();
const std::string& ApplyPrizesAction();
const std::string& PictureAction();
std::string ChangeWhileRolling(const std::string& action);
std::string ChangeWhileResultsWait(const std::string& action, const std::string& reason);
// The prize table moved on (a turn drawn behind the sheet) since the page showed it.
const std::string& PrizeTableMovedOn();
std::string ListNotImported(const std::string& reason);
std::string PrizesNotApplied(const std::string& reason);
std::string PictureNotKept(const std::string& reason);

} // namespace DrawTexts
