#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text a spreadsheet cell shows for the values a workbook stores: numbers
// and date serials. Both workbook readers use it, so a list reads the same
// from .xlsx and .xls.
namespace SheetCellText {

// A number as typed: 1001, 3.5. A whole number is written out in full,
// never in exponent form; beyond the 15 significant digits a spreadsheet
// keeps, the digits are zeros (110101199001011000), as the spreadsheet shows it.
std::string Number(double value);

// A stored number's text ("1.101011990010112E+17"), read without regard to the
// locale; nothing when it is no number.
std::optional<double> ParseNumber(std::string_view text);

// A date serial (days from 1899-12-30; the 1904 system counts from 1904-01-01)
// as "2020-01-01", with " 08:30:00" when it holds a time of day; a time alone
// (below one day) as "08:30:00".
std::string Date(double serial, bool date1904 = false);

// True when a number format shows a date or time: the built-in date formats,
// or a format code with a day, month, year, hour or second outside quotes,
// brackets and escapes.
bool IsDateFormat(int formatId, std::string_view code);

} // namespace SheetCellText
