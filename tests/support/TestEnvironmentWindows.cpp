#include "TestEnvironment.h"

#include <cstdlib>
#include <windows.h>

namespace {

std::wstring wide(const std::string& utf8) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                         nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), size);
    return out;
}

} // namespace

// Through the wide form, so a value outside the system's code page (a Chinese
// folder on an English Windows) arrives whole; the C runtime passes it on to
// the process environment that Windows' own functions read.
void SetTestEnvironment(const char* name, const std::string& value) {
    _wputenv_s(wide(name).c_str(), wide(value).c_str());
}

// An empty value removes the variable on Windows.
void UnsetTestEnvironment(const char* name) {
    _wputenv_s(wide(name).c_str(), L"");
}
