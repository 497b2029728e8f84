/*
 * Works out, from the rows of a decoded list, how an import will turn them into participant names,
 * before anything is written. The constructor drops blank rows and guesses whether the first one
 * or two rows are a title and a header, by matching their words against known column titles. It
 * then guesses the name columns from the header's titles. The operator's switches afterwards
 * change that plan; nameOf joins a row's chosen cells, and names() applies it to every row past
 * the header, counting duplicates and converting to GBK.
 */
#include "draw/ImportPlan.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

namespace {

using Row = ImportPlan::Row;

// Under the default C locale std::tolower only changes A to Z, and each byte goes in as unsigned
// char, so the bytes of Chinese UTF-8 text pass through unchanged.
std::string asciiLower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Column titles that lists from office programs use.
bool isHeaderWord(std::string_view cell) {
    static const char* const kWords[] = {
        "姓名", "名字", "名称", "工号",       "员工号", "编号",   "序号",   "部门",
        "单位", "公司", "手机", "手机号",     "电话",   "职务",   "职位",   "岗位",
        "备注", "性别", "学号", "班级",       "桌号",   "座位",   "座位号", "抽奖号",
        "号码", "邮箱", "人员", "员工",       "分公司", "组别",   "name",   "id",
        "no",   "no.",  "dept", "department", "staff",  "number", "phone",  "email"};
    // The cell is trimmed and lowered first, so "Name " and "NAME" both match "name"; an empty
    // cell is never a title.
    const std::string word = asciiLower(ParticipantImport::TrimBlanks(cell));
    if (word.empty()) {
        return false;
    }
    for (const char* known : kWords) {
        if (word == known) {
            return true;
        }
    }
    // "员工姓名", "人员编号", "所属部门": a short title ending in a known one.
    static const char* const kEndings[] = {"姓名", "工号", "编号", "部门", "号码"};
    for (const char* ending : kEndings) {
        const std::string_view e(ending);
        // The ending must leave at least one byte before it, and the whole word may be at most 18
        // bytes: "员工姓名" is 12 bytes and matches "姓名", while a longer cell ending in "部门" does not.
        if (word.size() <= 6 * 3 && word.size() > e.size() &&
            word.compare(word.size() - e.size(), e.size(), e) == 0) {
            return true;
        }
    }
    return false;
}

bool hasDigit(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The row's words: its non-empty cells, a cell of one column split at blanks
// ("部门 工号 姓名" typed in one line of a text file).
std::vector<std::string> wordsOf(const Row& row) {
    std::vector<std::string> words;
    for (const std::string& cell : row.cells) {
        std::size_t start = 0;
        while (start < cell.size()) {
            // find gives npos when no blank follows; min turns that into the cell's end, and start
            // = end + 1 then ends the loop.
            const std::size_t end = std::min(cell.find(' ', start), cell.size());
            const std::string_view word =
                ParticipantImport::TrimBlanks(std::string_view(cell).substr(start, end - start));
            if (!word.empty()) {
                words.emplace_back(word);
            }
            start = end + 1;
        }
    }
    return words;
}

// Most words are column titles and none is a number: a name or a staff
// number in the row would carry a digit or an unknown word.
bool looksLikeHeader(const Row& row) {
    const std::vector<std::string> words = wordsOf(row);
    const auto titles = std::count_if(words.begin(), words.end(),
                                      [](const std::string& w) { return isHeaderWord(w); });
    const bool numbers = std::any_of(words.begin(), words.end(), [](const std::string& w) {
        return hasDigit(w) && !isHeaderWord(w);
    });
    // Half or more of the words must be titles: "姓名 部门 某人" has 2 of 3 (4 >= 3) and passes, "某人 某某
    // 部门" has 1 of 3 (2 < 3) and fails; a single word with a digit that is no title, such as
    // "1001", rules the row out.
    return titles > 0 && titles * 2 >= static_cast<long>(words.size()) && !numbers;
}

std::size_t characters(std::string_view utf8) {
    // Counts characters rather than bytes by leaving out UTF-8 continuation bytes, those of the
    // form 10xxxxxx; a three-byte Chinese character counts once.
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// One cell naming the list ("2027年会抽奖名单") above the header or the names;
// longer than a name ("张名单" is a person).
bool looksLikeTitle(const Row& row) {
    int filled = 0;
    std::string text;
    for (const std::string& cell : row.cells) {
        if (!cell.empty()) {
            ++filled;
            text = cell;
        }
    }
    static const char* const kTitleWords[] = {"名单", "抽奖", "年会", "花名册", "人员表", "晚会"};
    // Exactly one filled cell, at least four characters long, holding one of the title words: a
    // four-character "年会名单" passes, the three-character "张名单" does not.
    return filled == 1 && characters(text) >= 4 &&
           std::any_of(std::begin(kTitleWords), std::end(kTitleWords),
                       [&](const char* w) { return contains(text, w); });
}

bool isBlank(const Row& row) {
    return std::all_of(row.cells.begin(), row.cells.end(), [](const std::string& cell) {
        return ParticipantImport::TrimBlanks(cell).empty();
    });
}

} // namespace

ImportPlan::ImportPlan(std::vector<Row> rows) {
    m_rows.reserve(rows.size());
    for (Row& row : rows) {
        if (!isBlank(row)) {
            // The width is that of the widest kept row, so rows may be ragged; a row of blanks
            // neither widens the table nor shows in the preview.
            m_columns = std::max(m_columns, static_cast<int>(row.cells.size()));
            m_rows.push_back(std::move(row));
        }
    }
    // A header in the first row wins; only otherwise is a title looked for, with a possible header
    // right under it, and a title alone still counts as one row to skip.
    if (!m_rows.empty() && looksLikeHeader(m_rows[0])) {
        m_detectedHeaderRows = 1;
    } else if (!m_rows.empty() && looksLikeTitle(m_rows[0])) {
        m_detectedHeaderRows = m_rows.size() > 1 && looksLikeHeader(m_rows[1]) ? 2 : 1;
    }
    // The operator's choice starts from the guess, and the name columns are guessed from that
    // header.
    m_headerRows = m_detectedHeaderRows;
    guessNameColumns();
}

void ImportPlan::setFirstRowIsHeader(bool header) {
    // Switching on keeps a detected title-and-header pair (2) instead of falling back to one row;
    // switching off skips nothing. The name columns are not guessed again here.
    m_headerRows = header ? std::max(1, m_detectedHeaderRows) : 0;
    // Clamped so the header rows never exceed the rows: with no rows at all the count stays 0, and
    // names() and columnTitle never index past the end.
    if (m_headerRows > static_cast<int>(m_rows.size())) {
        m_headerRows = static_cast<int>(m_rows.size());
    }
}

std::string ImportPlan::columnTitle(int column) const {
    if (m_headerRows == 0) {
        return {};
    }
    // The last skipped row is the header, since a title sits above it: row index 1 when two rows
    // are skipped.
    const Row& header = m_rows[static_cast<std::size_t>(m_headerRows - 1)];
    if (column < 0 || column >= static_cast<int>(header.cells.size())) {
        return {};
    }
    return header.cells[static_cast<std::size_t>(column)];
}

void ImportPlan::setNameColumns(std::vector<int> columns) {
    // Columns outside the table are dropped rather than refused; order and repeats are kept, so a
    // column given twice appears twice in each name.
    columns.erase(std::remove_if(columns.begin(), columns.end(),
                                 [&](int c) { return c < 0 || c >= m_columns; }),
                  columns.end());
    m_nameColumns = std::move(columns);
}

// With a header: the staff number and the name when both are there (two
// people of one name stay two), the name alone otherwise. Without one, or
// when no column is titled as a name, the whole row as before.
void ImportPlan::guessNameColumns() {
    int staff = -1;
    int name = -1;
    // The first column whose title holds 姓名, or is 名字 or name, is the name; the first other column
    // with a staff-number title is the staff number. With no header rows the loop does not run.
    for (int c = 0; c < m_columns && m_headerRows > 0; ++c) {
        const std::string title = asciiLower(columnTitle(c));
        if (name < 0 && (contains(title, "姓名") || title == "名字" || title == "name")) {
            name = c;
        } else if (staff < 0 &&
                   (contains(title, "工号") || contains(title, "编号") || contains(title, "学号") ||
                    title == "id" || title == "no" || title == "no.")) {
            staff = c;
        }
    }
    m_nameColumns.clear();
    // Staff number first: two people of one name become "1001 name" and "1002 name" and stay
    // apart.
    if (name >= 0 && staff >= 0) {
        m_nameColumns = {staff, name};
    } else if (name >= 0) {
        m_nameColumns = {name};
    } else {
        // Every column, so a list of one column keeps its whole row and a list without a header
        // behaves as before.
        for (int c = 0; c < m_columns; ++c) {
            m_nameColumns.push_back(c);
        }
    }
}

std::string ImportPlan::nameOf(const Row& row) const {
    std::string name;
    for (int column : m_nameColumns) {
        // Short rows simply lack the column, and an empty cell adds neither text nor a blank, so
        // no doubled blanks appear.
        if (column >= static_cast<int>(row.cells.size())) {
            continue;
        }
        const std::string_view cell =
            ParticipantImport::TrimBlanks(row.cells[static_cast<std::size_t>(column)]);
        if (cell.empty()) {
            continue;
        }
        if (!name.empty()) {
            name.push_back(' ');
        }
        // A line break inside a cell would split one participant in two.
        for (char c : cell) {
            name.push_back(c == '\r' || c == '\n' || c == '\t' ? ' ' : c);
        }
    }
    return name;
}

ImportPlan::Names ImportPlan::names() const {
    std::vector<ParticipantImport::NumberedText> lines;
    lines.reserve(m_rows.size());
    std::unordered_map<std::string, int> counts;
    std::vector<std::string> order;
    // Rows start past the skipped header rows; a row that gives no name is skipped without being
    // reported.
    for (std::size_t r = static_cast<std::size_t>(m_headerRows); r < m_rows.size(); ++r) {
        std::string name = nameOf(m_rows[r]);
        if (name.empty()) {
            continue;
        }
        // A name enters order on its second occurrence only, so each duplicate is listed once,
        // while its count keeps rising with later rows.
        if (++counts[name] == 2) {
            order.push_back(name);
        }
        lines.push_back({m_rows[r].line, std::move(name)});
    }
    // Duplicates are counted on the UTF-8 names before conversion, so a name GBK cannot hold can
    // appear both in duplicates and in notGbk.
    ParticipantImport::Lines converted = ParticipantImport::FromUtf8Lines(lines);
    Names result;
    result.gbk = std::move(converted.lines);
    result.notGbk = std::move(converted.unconvertible);
    for (std::string& name : order) {
        // The count is read after every row is seen, so a name on three rows is reported with 3.
        const int count = counts[name];
        result.duplicates.push_back({std::move(name), count});
    }
    return result;
}
