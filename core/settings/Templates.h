#pragma once

#include <string>

// The default contents of the two settings files, as GBK bytes with CR LF line
// ends, written when a file is missing (and the prize file when a show is over).
namespace Templates {

// zanvor.ini: 30 lines, 420 bytes.
const std::string& StyleTemplate();

// lottery.ini: 36 lines, 450 bytes.
const std::string& PrizeTemplate();

} // namespace Templates
