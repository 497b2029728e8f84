#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Line-oriented reads and writes of the show's text files, byte for byte: GBK
// text is neither checked nor converted, and NUL bytes are kept. "Text mode" is
// the line-end convention of the files the show shares with the operator's
// other programs: a CR LF pair reads as "\n", and every "\n" is written as
// CR LF. Each operation returns 1 on success and 0 on failure, after storing
// the reason in lastError().
class CLineFile {
public:
    // A file the show reads whole is refused beyond these sizes, so a runaway
    // file can never take unbounded memory. A real participant list is a few
    // thousand lines; these are far above any show.
    static constexpr std::size_t kMaxFileBytes = 128u * 1024 * 1024;
    static constexpr std::size_t kMaxLines = 2'000'000;
    // The longest error text kept.
    static constexpr std::size_t kMaxErrorBytes = 255;

    // Text mode: empties `lines`, then appends every line without its line end.
    int ReadLines(const std::filesystem::path& path, std::vector<std::string>& lines);

    // Text mode: empties `lines`, then appends every line whole, ending in "\n"
    // (the last line keeps none when the file does not end in one). A blank
    // line is an entry "\n".
    int ReadEntries(const std::filesystem::path& path, std::vector<std::string>& lines);

    // Text mode: the file holds every non-empty element, each ending in a line
    // end. The old file is replaced atomically: a crash leaves it whole.
    int WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

    // Raw: the file holds exactly `text`, replacing any old one atomically.
    int WriteNew(const std::filesystem::path& path, std::string_view text);

    // Raw: adds `text` at the end of the file (created when missing) and syncs
    // it to disk before returning.
    int Append(const std::filesystem::path& path, std::string_view text);

    // The platform's words for the last failure (GBK, at most kMaxErrorBytes);
    // empty after a success.
    const std::string& lastError() const { return m_lastError; }

    // The bytes WriteLines writes for `lines`.
    static std::string TextModeBytes(const std::vector<std::string>& lines);
    // `text` with every "\n" written as CR LF.
    static std::string ToTextMode(std::string_view text);

private:
    enum class LineEnds { Keep, Remove };
    int read(const std::filesystem::path& path, std::vector<std::string>& lines, LineEnds ends);
    int fail(const std::string& platformError);

    std::string m_lastError;
};
