#pragma once

#include "draw/ParticipantImport.h"

#include <cstddef>
#include <string>
#include <vector>

// What an import will write, worked out before anything is written, so the
// operator can see and change it: the rows read from the file, whether the
// first row(s) are a title and a header, which columns make a participant's
// name, and the names that result (with the duplicates and the names GBK
// cannot hold). Cells and texts are UTF-8; the names to write are GBK.
class ImportPlan {
public:
    using Row = ParticipantImport::TextRow;

    struct Duplicate {
        std::string name; // UTF-8
        int count;
    };
    struct Names {
        std::vector<std::string> gbk;                         // what the list becomes, in row order
        std::vector<ParticipantImport::Unconvertible> notGbk; // left out, with their row
        std::vector<Duplicate> duplicates;                    // in order of first row
    };

    // Rows of blanks only are dropped; the header and the name columns are
    // guessed from the rest.
    explicit ImportPlan(std::vector<Row> rows);

    const std::vector<Row>& rows() const { return m_rows; }
    int columnCount() const { return m_columns; }

    // 0 when the first row holds a name, 1 for a header (or a title alone),
    // 2 for a title row above a header.
    int detectedHeaderRows() const { return m_detectedHeaderRows; }
    bool firstRowIsHeader() const { return m_headerRows > 0; }
    // Switched on without a detected header, the first row alone is skipped.
    void setFirstRowIsHeader(bool header);
    int headerRows() const { return m_headerRows; }
    // The header's text of a column while the header is skipped; else empty.
    std::string columnTitle(int column) const;

    // The columns (0-based, in the order joined by a blank) that make a name.
    const std::vector<int>& nameColumns() const { return m_nameColumns; }
    void setNameColumns(std::vector<int> columns);

    // The name a row gives with the chosen columns (UTF-8; empty: no name).
    std::string nameOf(const Row& row) const;
    Names names() const;

private:
    void guessNameColumns();

    std::vector<Row> m_rows;
    int m_columns = 0;
    int m_detectedHeaderRows = 0;
    int m_headerRows = 0;
    std::vector<int> m_nameColumns;
};
