#pragma once

#include <string>

// What `zanfor --check` prints, as GBK bytes; names and entries are joined by
// concatenation, so whatever a line holds is shown as it is.
namespace CheckTexts {

std::string NotAFolder(const std::string& folder);
// The absent count is named only when somebody was absent.
std::string Whole(long long started, long long winners, long long remaining, long long absent = 0);
std::string NotWhole(long long differences);

std::string TurnPending();
std::string NoSnapshot();
std::string SnapshotAltered(const std::string& recorded, const std::string& actual);
std::string ListMissing(const std::string& file);

std::string NameLost(const std::string& name, long long missing);
std::string UnknownInList(const std::string& name, long long times);
std::string UnknownWinner(const std::string& name, long long times);
std::string WonMoreThanListed(const std::string& name, long long won, long long listed);
std::string WinnerStillListed(const std::string& name);
std::string ListedMoreThanAtStart(const std::string& name, long long now, long long atStart);
std::string RecordsDisagree(const std::string& name, long long inWinners, long long inRunLogs);
std::string AbsenceDisagrees(const std::string& name, long long inAbsentList, long long inRunLogs);
std::string PrizeDisagrees(const std::string& name, const std::string& inWinners,
                           const std::string& inRunLogs);
std::string PrizeProgress(const std::string& prize, long long curIndex, long long recorded);
std::string UnreadableLine(const std::string& file, const std::string& line);
std::string UnreadableFile(const std::string& file, const std::string& reason);
// The reason a file of more lines than the show reads is not read.
std::string TooManyLines(long long maxLines);

} // namespace CheckTexts
