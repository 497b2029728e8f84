#pragma once

#include <string>
#include <vector>

// The demo participant list: invented staff, one "staff number + blank +
// name" per line, department letters A to D.
class ParticipantList {
public:
    // UTF-8 lines without line ends; every name distinct.
    std::vector<std::string> lines() const;
    // The file as the show reads it: GBK (code page 936), CR LF after every
    // line, no byte-order mark. Empty, with a message in error, when a
    // character has no GBK code.
    static std::string gbkFile(const std::vector<std::string>& lines, std::string& error);
};
