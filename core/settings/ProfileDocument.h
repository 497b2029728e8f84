#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// An INI file held in memory with the rules of the classic private-profile
// functions: sections in square brackets, "key=value" lines, ';' comments,
// section and key names matched without regard to ASCII case (GBK characters
// compared exactly), blanks around names and values dropped on reading, and
// lines without '=' ignored. Changing one key keeps every other byte of the
// file as it was; a missing key or section is added with CR LF line ends.
class ProfileDocument {
public:
    // A read value holds at most this many bytes (a 4096-byte buffer with its
    // terminator); a longer one is cut at a character boundary.
    static constexpr std::size_t kMaxValueBytes = 4095;

    ProfileDocument() = default;
    explicit ProfileDocument(std::string_view bytes);

    // The value of the first matching key of the first matching section, or
    // an empty string when the section or the key is missing.
    std::string value(std::string_view section, std::string_view key) const;

    // True when a section of that name is present.
    bool hasSection(std::string_view section) const;

    // Sets the key, replacing its line in place or adding it (and the section).
    // A value is single-line text: it is stored up to its first CR, LF or NUL.
    void setValue(std::string_view section, std::string_view key, std::string_view value);

    // The file's bytes.
    std::string bytes() const;

private:
    // How a line ends; kept small, as a file of empty lines is mostly endings.
    enum class Ending : unsigned char { None, CrLf, Lf, Cr };
    struct Line {
        std::string text; // without its line end
        Ending ending;
    };
    enum class Kind { Other, Section, Key };
    struct Parsed {
        Kind kind = Kind::Other;
        std::string_view name;  // section or key name, trimmed
        std::string_view value; // trimmed value of a key line
    };

    static Parsed parse(const std::string& text);
    static std::string_view endingBytes(Ending ending);
    // Ordinal (in m_headers) of the first section of that name, or npos.
    std::size_t findSection(std::string_view section) const;
    // Line index of the first line after the section's lines.
    std::size_t sectionEnd(std::size_t ordinal) const;
    void addHeader(std::size_t line, std::string_view name);

    std::vector<Line> m_lines;
    std::vector<std::size_t> m_headers; // line indexes of the section headers, in order
    // Section name in its matching form → ordinal of its first header, so a
    // lookup does not walk every header of a file with thousands of them.
    std::unordered_map<std::string, std::size_t> m_firstHeader;
};
