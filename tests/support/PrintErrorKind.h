/*
 * Prints an ErrorKind by name in GoogleTest failure messages, which look up PrintTo for the value.
 * Each named enumerator writes its name and returns; any other value falls past the switch and
 * prints as its number, for example ErrorKind(42).
 */
#pragma once

#include "base/Result.h"

#include <ostream>

// Readable failure messages for the kind of a Result.
inline void PrintTo(ErrorKind kind, std::ostream* os) {
    switch (kind) {
    case ErrorKind::Unspecified:
        *os << "Unspecified";
        return;
    case ErrorKind::NotFound:
        *os << "NotFound";
        return;
    case ErrorKind::AccessDenied:
        *os << "AccessDenied";
        return;
    case ErrorKind::ReadOnly:
        *os << "ReadOnly";
        return;
    case ErrorKind::NoSpace:
        *os << "NoSpace";
        return;
    case ErrorKind::TooLarge:
        *os << "TooLarge";
        return;
    case ErrorKind::NotAFile:
        *os << "NotAFile";
        return;
    case ErrorKind::Malformed:
        *os << "Malformed";
        return;
    case ErrorKind::Io:
        *os << "Io";
        return;
    }
    *os << "ErrorKind(" << static_cast<int>(kind) << ")";
}
