#include "sheet/SpreadsheetReader.h"

#include "base/FileIo.h"
#include "sheet/SheetTexts.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>
#include <cmath>
#include <cstdio>
#include <freexl.h>
#include <memory>
#include <zip.h>

namespace SpreadsheetReader {

namespace {

struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Zip = std::unique_ptr<zip_t, ZipCloser>;

// One part of the archive, or nothing when it is missing or too large.
bool readPart(zip_t* archive, const char* name, QByteArray& bytes) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive, name, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
        stat.size > kMaxPartBytes) {
        return false;
    }
    zip_file_t* part = zip_fopen(archive, name, 0);
    if (!part) {
        return false;
    }
    bytes.resize(static_cast<qsizetype>(stat.size));
    const zip_int64_t read = zip_fread(part, bytes.data(), stat.size);
    zip_fclose(part);
    return read == static_cast<zip_int64_t>(stat.size);
}

// The text of an <si> or <is> element: its <t> runs, phonetic guides left out.
QString inlineText(QXmlStreamReader& xml) {
    const QString element = xml.name().toString();
    QString text;
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("rPh")) {
            ++phonetic;
        } else if (xml.isEndElement() && xml.name() == QLatin1String("rPh")) {
            --phonetic;
        } else if (xml.isStartElement() && xml.name() == QLatin1String("t") && phonetic == 0) {
            text += xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == element) {
            break;
        }
    }
    return text;
}

std::vector<QString> sharedStrings(const QByteArray& part) {
    std::vector<QString> strings;
    QXmlStreamReader xml(part);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
            strings.push_back(inlineText(xml));
        }
    }
    return strings;
}

// The first sheet of the workbook, as a part name ("xl/worksheets/sheet1.xml").
QString firstSheetPart(zip_t* archive) {
    QByteArray workbook;
    QByteArray relations;
    QString relationId;
    if (readPart(archive, "xl/workbook.xml", workbook)) {
        QXmlStreamReader xml(workbook);
        while (!xml.atEnd() && relationId.isEmpty()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("sheet")) {
                for (const QXmlStreamAttribute& a : xml.attributes()) {
                    if (a.name() == QLatin1String("id")) {
                        relationId = a.value().toString();
                    }
                }
            }
        }
    }
    if (!relationId.isEmpty() && readPart(archive, "xl/_rels/workbook.xml.rels", relations)) {
        QXmlStreamReader xml(relations);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("Relationship") &&
                xml.attributes().value(QLatin1String("Id")) == relationId) {
                QString target = xml.attributes().value(QLatin1String("Target")).toString();
                return target.startsWith(QLatin1Char('/')) ? target.mid(1)
                                                           : QStringLiteral("xl/") + target;
            }
        }
    }
    return QStringLiteral("xl/worksheets/sheet1.xml");
}

} // namespace

Sheet ReadXlsx(const std::filesystem::path& file) {
    Sheet sheet;
    int error = 0;
    Zip archive(zip_open(file.u8string().c_str(), ZIP_RDONLY, &error));
    if (!archive) {
        zip_error_t why;
        zip_error_init_with_code(&why, error);
        sheet.error =
            SheetTexts::notXlsxWorkbook(QString::fromUtf8(zip_error_strerror(&why))).toStdString();
        zip_error_fini(&why);
        return sheet;
    }
    QByteArray part;
    std::vector<QString> strings;
    if (readPart(archive.get(), "xl/sharedStrings.xml", part)) {
        strings = sharedStrings(part);
    }
    const QByteArray sheetName = firstSheetPart(archive.get()).toUtf8();
    if (!readPart(archive.get(), sheetName.constData(), part)) {
        sheet.error = SheetTexts::noReadableFirstSheet().toStdString();
        return sheet;
    }
    QXmlStreamReader xml(part);
    std::vector<std::string> row;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("row")) {
            row.clear();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("row")) {
            sheet.rows.push_back(row);
        } else if (xml.isStartElement() && xml.name() == QLatin1String("c")) {
            const QString type = xml.attributes().value(QLatin1String("t")).toString();
            QString value;
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == QLatin1String("v")) {
                    value = xml.readElementText();
                } else if (xml.isStartElement() && xml.name() == QLatin1String("is")) {
                    value = inlineText(xml);
                } else if (xml.isEndElement() && xml.name() == QLatin1String("c")) {
                    break;
                }
            }
            if (type == QLatin1String("s")) {
                const std::size_t index = value.toULongLong();
                value = index < strings.size() ? strings[index] : QString();
            }
            if (!value.isEmpty()) {
                row.push_back(value.toStdString());
            }
        }
    }
    if (xml.hasError()) {
        sheet.error = SheetTexts::firstSheetDamaged(xml.errorString()).toStdString();
    }
    return sheet;
}

Sheet ReadXls(const std::filesystem::path& file) {
    Sheet sheet;
    const void* handle = nullptr;
    if (freexl_open(FileIo::NarrowPathForCLibrary(file).c_str(), &handle) != FREEXL_OK) {
        if (handle) {
            freexl_close(handle);
        }
        sheet.error = SheetTexts::notXlsWorkbook().toStdString();
        return sheet;
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK) {
        freexl_close(handle);
        sheet.error = SheetTexts::noReadableFirstSheet().toStdString();
        return sheet;
    }
    for (unsigned int r = 0; r < rows; ++r) {
        std::vector<std::string> row;
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(handle, r, c, &cell) != FREEXL_OK) {
                continue;
            }
            switch (cell.type) {
            case FREEXL_CELL_INT:
                row.push_back(std::to_string(cell.value.int_value));
                break;
            case FREEXL_CELL_DOUBLE: {
                // A staff number stored as a number reads as typed: 1001, not 1001.000000.
                char text[64];
                std::snprintf(text, sizeof text, "%.15g", cell.value.double_value);
                row.emplace_back(text);
                break;
            }
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                if (cell.value.text_value && *cell.value.text_value) {
                    row.emplace_back(cell.value.text_value);
                }
                break;
            default:
                break;
            }
        }
        sheet.rows.push_back(std::move(row));
    }
    freexl_close(handle);
    return sheet;
}

} // namespace SpreadsheetReader
