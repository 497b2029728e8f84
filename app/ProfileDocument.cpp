#include "ProfileDocument.h"

#include "Gbk.h"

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
        std::size_t end = bytes.find_first_of("\r\n", pos);
        if (end == npos) {
            m_lines.push_back({std::string(bytes.substr(pos)), ""});
            break;
        }
        std::size_t next = end + 1;
        if (bytes[end] == '\r' && next < bytes.size() && bytes[next] == '\n') {
            ++next;
        }
        m_lines.push_back({std::string(bytes.substr(pos, end - pos)),
                           std::string(bytes.substr(end, next - end))});
        pos = next;
    }
    indexSections();
}

void ProfileDocument::indexSections() {
    m_headers.clear();
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (parse(m_lines[i].text).kind == Kind::Section) {
            m_headers.push_back(i);
        }
    }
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
    for (std::size_t header : m_headers) {
        if (sameName(parse(m_lines[header].text).name, section)) {
            return header;
        }
    }
    return npos;
}

std::size_t ProfileDocument::sectionEnd(std::size_t header) const {
    for (std::size_t h : m_headers) {
        if (h > header) {
            return h;
        }
    }
    return m_lines.size();
}

std::string ProfileDocument::value(std::string_view section, std::string_view key) const {
    const std::size_t header = findSection(section);
    if (header == npos) {
        return {};
    }
    const std::size_t end = sectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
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
    const std::size_t header = findSection(section);
    if (header == npos) {
        if (!m_lines.empty() && m_lines.back().ending.empty()) {
            m_lines.back().ending = "\r\n";
        }
        m_headers.push_back(m_lines.size());
        m_lines.push_back({"[" + std::string(section) + "]", "\r\n"});
        m_lines.push_back({std::move(line), "\r\n"});
        return;
    }
    const std::size_t end = sectionEnd(header);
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
    if (m_lines[lastKey].ending.empty()) {
        m_lines[lastKey].ending = "\r\n";
    }
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(lastKey + 1),
                   Line{std::move(line), "\r\n"});
    for (std::size_t& h : m_headers) {
        if (h > lastKey) {
            ++h;
        }
    }
}

std::string ProfileDocument::bytes() const {
    std::string out;
    for (const Line& l : m_lines) {
        out += l.text;
        out += l.ending;
    }
    return out;
}
