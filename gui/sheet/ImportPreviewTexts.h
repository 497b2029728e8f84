#pragma once

#include <QString>
#include <QStringList>

// What the list import and its preview show the operator.
namespace ImportPreviewTexts {

QString title();
QString fileLine(const QString& file, const QString& sheet); // sheet empty for text files
QString summary(int names, int rows, int columns);
QString firstRowIsHeader();
QString headerDetected(int rows); // 0: none detected
QString nameColumnsLabel();
QString column(int column, const QString& title); // 1-based column, its header's text
QString rowNumber();
QString nameColumnHeading();
QString firstRows(int shown, int total);
QString skippedAsHeader();
QString leftOutNotGbk(const QString& name);
QString noDuplicates();
QString duplicates(const QStringList& names, int total);
QString duplicate(const QString& name, int count);
QString notGbk(const QStringList& lines, int total);
QString lineOf(int line, const QString& text);
QString nothingToImport();
QString importButton();
QString cancelButton();
QString importedLeavingOut(int names, int leftOut);

// Why a workbook cannot be read, in the show's words.
QString zipProblem(int libzipCode);
QString xmlDamaged(const QString& part, long long line);
QString partTooLarge(int megabytes);
QString tooMuchText(int megabytes);
QString textTooLong(const QString& part, int kilobytes);
QString cellTooLong(long long row, int bytes);
QString tooManyColumns(long long row, int columns);
QString noSheetWithNames();
QString fileTooLarge(int megabytes);

} // namespace ImportPreviewTexts
