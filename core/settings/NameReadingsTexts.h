#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

class NameReadings;

// What the operator is told of the readings file (读音.txt), as GBK bytes.
namespace NameReadingsTexts {

// The file's name in the program folder.
const std::string& FileName(); // 读音.txt

// Why the whole file gave nothing; the reason follows.
std::string FileUnreadable(const std::string& reason);

// Why a line is not a reading: what is wrong and how it should read.
std::string LineTooLong(std::size_t maxBytes);
const std::string& NotText();
const std::string& NoEquals();
const std::string& NoName();
const std::string& NameNotChinese();
const std::string& NoReading();
std::string NotPinyin(const std::string& written);
std::string CountsDiffer(std::size_t characters, std::size_t syllables);
std::string Repeated(int earlierLine);

// One bad line: "第3行“任=ren”：…".
std::string BadLine(int line, const std::string& text, const std::string& reason);

// The names are not read aloud while a roll runs: its drum would be cut.
const std::string& NotDuringARoll();

// Everything wrong with the readings of the file, as one problem of the
// start-up message, with what to do; empty when nothing is.
std::string Problems(const std::filesystem::path& file, const NameReadings& readings);

} // namespace NameReadingsTexts
