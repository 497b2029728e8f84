#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The operator's readings of names, from the readings file of the program
// folder (读音.txt): one reading a line, a surname or a whole name on the left,
// its tone-numbered pinyin on the right, one syllable for each character:
//
//     # 任 is read ren2 as a surname
//     任=ren2
//     单伟=shan4 wei3
//
// A reading applies to every name that starts with its left side; of two
// that fit, the longer one. The file is GBK like the show's other files; one
// saved as UTF-8 is read too. Blank lines and lines starting with "#" are
// skipped; a line that is not a reading is kept out with the reason, never
// skipped silently.
class NameReadings {
public:
    // A readings file is a few dozen lines; a larger file is not one.
    static constexpr std::size_t kMaxFileBytes = 256 * 1024;
    // Room for a long name and its syllables; a longer line is not a reading.
    static constexpr std::size_t kMaxLineBytes = 200;

    struct Reading {
        std::string name;      // UTF-8, Chinese characters only
        std::string syllables; // lower case, "ü" written "v", one blank between them
        int line = 0;          // in the file, from 1
    };

    struct BadLine {
        int line = 0;       // in the file, from 1
        std::string text;   // the line as written (GBK), its line end removed
        std::string reason; // what is wrong and how it should read (GBK)
    };

    NameReadings() = default;

    // The readings of a file's bytes.
    static NameReadings Parse(std::string_view bytes);
    // The readings of the file: none when there is no file; a file that
    // cannot be read, or is too large, gives none with fileProblem() saying why.
    static NameReadings Load(const std::filesystem::path& file);

    const std::vector<Reading>& readings() const { return m_readings; }
    const std::vector<BadLine>& badLines() const { return m_badLines; }
    // Why the file as a whole gave nothing (GBK); empty when it was read or missing.
    const std::string& fileProblem() const { return m_fileProblem; }
    bool fileFound() const { return m_fileFound; }

    // The longest reading whose name the given name (UTF-8) starts with, or nullptr.
    const Reading* LongestAtStartOf(std::string_view utf8Name) const;

private:
    void addLine(int number, std::string_view gbkLine);

    std::vector<Reading> m_readings;
    std::vector<BadLine> m_badLines;
    std::string m_fileProblem;
    bool m_fileFound = false;
};
