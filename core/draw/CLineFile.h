#pragma once

#include "base/ListCodec.h"
#include "base/Result.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Line-oriented reads and writes of the show's text files, byte for byte: GBK
// text is neither checked nor converted, and NUL bytes are kept. "Text mode" is
// the line-end convention of the files the show shares with the operator's
// other programs: a CR LF pair reads as "\n", and every "\n" is written as
// CR LF (base/ListCodec.h, the participant list's codec, holds it). The show writes these files
// only through its turn journal, which takes the bytes made here. A failed read says why in the
// show's words (GBK, at most kMaxErrorBytes).
class CLineFile {
public:
    // A file the show reads whole is refused beyond these sizes, so a runaway
    // file can never take unbounded memory. A real participant list is a few
    // thousand lines; these are far above any show.
    static constexpr std::size_t kMaxFileBytes = 128u * 1024 * 1024;
    static constexpr std::size_t kMaxLines = ListCodec::kMaxLines;
    // The longest error text kept.
    static constexpr std::size_t kMaxErrorBytes = 255;

    using Lines = std::vector<std::string>;

    // Text mode: every line without its line end.
    static Result<Lines> ReadLines(const std::filesystem::path& path);

    // Text mode: every line whole, ending in "\n" (the last line keeps none
    // when the file does not end in one). A blank line is an entry "\n".
    static Result<Lines> ReadEntries(const std::filesystem::path& path);

    // Text mode: the bytes of a file holding every non-empty element, each
    // ending in a line end.
    static std::string TextModeBytes(const std::vector<std::string>& lines);
    // `text` with every "\n" written as CR LF.
    static std::string ToTextMode(std::string_view text);

private:
    enum class LineEnds { Keep, Remove };
    static Result<Lines> read(const std::filesystem::path& path, LineEnds ends);
};
