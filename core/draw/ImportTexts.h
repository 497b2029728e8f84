#pragma once

#include <cstddef>
#include <string>

// Why a picked list file cannot be imported, as GBK bytes for the operator.
namespace ImportTexts {

// Not a text file: a picture, a document, bytes that no encoding reads.
const std::string& NotText();
// Marked as UTF-16 but cut off or holding a broken character.
const std::string& Utf16Damaged();
// Marked as UTF-8 but holding bytes that are not UTF-8.
const std::string& Utf8Damaged();

// More rows than any show has people.
std::string TooManyRows(std::size_t limit);

} // namespace ImportTexts
