#include "settings/ProfileDocument.h"

#include "base/Gbk.h"

namespace {

constexpr std::size_t npos = std::string::npos;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Case-insensitive for ASCII letters only; the trail byte of a GBK character
// may look like a letter and is compared exactly.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Gbk::isLeadByte(static_cast<unsigned char>(a[i])) && i + 1 < a.size()) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) {
                return false;
            }
            ++i;
        } else if (asciiLower(a[i]) != asciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

// The form in which two names that sameName() matches are equal.
std::string matchingForm(std::string_view name) {
    std::string out(name);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (Gbk::isLeadByte(static_cast<unsigned char>(out[i]))) {
            ++i;
        } else {
            out[i] = asciiLower(out[i]);
        }
    }
    return out;
}

// Position of an ASCII character, skipping two-byte GBK characters whose
// trail byte has the same value (乚 is 81 5D, its trail byte a ']').
std::size_t findOutsideCharacters(std::string_view text, char wanted) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == wanted) {
            return i;
        }
        if (Gbk::isLeadByte(static_cast<unsigned char>(text[i]))) {
            ++i;
        }
    }
    return npos;
}

} // namespace

ProfileDocument::ProfileDocument(std::string_view bytes) {
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", pos);
        if (end == npos) {
            m_lines.push_back({std::string(bytes.substr(pos)), Ending::None});
            break;
        }
        Ending ending = bytes[end] == '\n' ? Ending::Lf : Ending::Cr;
        std::size_t next = end + 1;
        if (ending == Ending::Cr && next < bytes.size() && bytes[next] == '\n') {
            ending = Ending::CrLf;
            ++next;
        }
        m_lines.push_back({std::string(bytes.substr(pos, end - pos)), ending});
        pos = next;
    }
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Parsed p = parse(m_lines[i].text);
        if (p.kind == Kind::Section) {
            addHeader(i, p.name);
        }
    }
}

void ProfileDocument::addHeader(std::size_t line, std::string_view name) {
    m_firstHeader.emplace(matchingForm(name), m_headers.size());
    m_headers.push_back(line);
}

std::string_view ProfileDocument::endingBytes(Ending ending) {
    switch (ending) {
    case Ending::CrLf:
        return "\r\n";
    case Ending::Lf:
        return "\n";
    case Ending::Cr:
        return "\r";
    case Ending::None:
        break;
    }
    return {};
}

ProfileDocument::Parsed ProfileDocument::parse(const std::string& text) {
    // A value is read as a C string: a NUL byte ends the line's text.
    std::string_view line(text.c_str());
    line = trim(line);
    Parsed p;
    if (line.empty() || line.front() == ';') {
        return p;
    }
    if (line.front() == '[') {
        const std::size_t close = findOutsideCharacters(line, ']');
        p.kind = Kind::Section;
        p.name = trim(line.substr(1, close == npos ? npos : close - 1));
        return p;
    }
    std::size_t eq = line.find('=');
    if (eq == npos) {
        return p;
    }
    p.kind = Kind::Key;
    p.name = trim(line.substr(0, eq));
    p.value = trim(line.substr(eq + 1));
    return p;
}

std::size_t ProfileDocument::findSection(std::string_view section) const {
    const auto found = m_firstHeader.find(matchingForm(section));
    return found == m_firstHeader.end() ? npos : found->second;
}

std::size_t ProfileDocument::sectionEnd(std::size_t ordinal) const {
    return ordinal + 1 < m_headers.size() ? m_headers[ordinal + 1] : m_lines.size();
}

bool ProfileDocument::hasSection(std::string_view section) const {
    return findSection(section) != static_cast<std::size_t>(-1);
}

std::string ProfileDocument::value(std::string_view section, std::string_view key) const {
    const std::size_t ordinal = findSection(section);
    if (ordinal == npos) {
        return {};
    }
    const std::size_t end = sectionEnd(ordinal);
    for (std::size_t i = m_headers[ordinal] + 1; i < end; ++i) {
        Parsed p = parse(m_lines[i].text);
        if (p.kind == Kind::Key && sameName(p.name, key)) {
            return std::string(Gbk::cutAtCharBoundary(p.value, kMaxValueBytes));
        }
    }
    return {};
}

void ProfileDocument::setValue(std::string_view section, std::string_view key,
                               std::string_view value) {
    // A line break in a value would start new keys or sections; a NUL would end
    // the line for every reader. Keep the part a reader gets back.
    value = value.substr(0, value.find_first_of(std::string_view("\r\n\0", 3)));
    std::string line = std::string(key) + "=" + std::string(value);
    const std::size_t ordinal = findSection(section);
    if (ordinal == npos) {
        if (!m_lines.empty() && m_lines.back().ending == Ending::None) {
            m_lines.back().ending = Ending::CrLf;
        }
        addHeader(m_lines.size(), section);
        m_lines.push_back({"[" + std::string(section) + "]", Ending::CrLf});
        m_lines.push_back({std::move(line), Ending::CrLf});
        return;
    }
    const std::size_t header = m_headers[ordinal];
    const std::size_t end = sectionEnd(ordinal);
    std::size_t lastKey = header;
    for (std::size_t i = header + 1; i < end; ++i) {
        Parsed p = parse(m_lines[i].text);
        if (p.kind != Kind::Key) {
            continue;
        }
        if (sameName(p.name, key)) {
            m_lines[i].text = std::move(line);
            return;
        }
        lastKey = i;
    }
    // A new key goes right after the section's last key (or its header), so
    // comments, label lines and blank lines that lead into the next section
    // stay with that section.
    if (m_lines[lastKey].ending == Ending::None) {
        m_lines[lastKey].ending = Ending::CrLf;
    }
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(lastKey + 1),
                   Line{std::move(line), Ending::CrLf});
    for (std::size_t k = ordinal + 1; k < m_headers.size(); ++k) {
        ++m_headers[k];
    }
}

std::string ProfileDocument::bytes() const {
    std::string out;
    for (const Line& l : m_lines) {
        out += l.text;
        out += endingBytes(l.ending);
    }
    return out;
}
