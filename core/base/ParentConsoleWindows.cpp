#include "base/ParentConsole.h"

#include <cstdio>
#include <cstdlib>
#include <windows.h>

namespace ParentConsole {

namespace {

UINT g_codePageBefore = 0;

// The prompt goes on in the code page it had.
void restoreCodePage() {
    if (g_codePageBefore != 0) {
        SetConsoleOutputCP(g_codePageBefore);
    }
}

bool goesSomewhere(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

} // namespace

void attach() {
    // Redirected to a file or a pipe: the text goes there, as it is.
    if (goesSomewhere(STD_OUTPUT_HANDLE) || !AttachConsole(ATTACH_PARENT_PROCESS)) {
        return;
    }
    std::freopen("CONOUT$", "w", stdout);
    std::freopen("CONOUT$", "w", stderr);
    // The texts are UTF-8: a console in code page 936 (or any other) would
    // show them garbled.
    g_codePageBefore = GetConsoleOutputCP();
    if (SetConsoleOutputCP(CP_UTF8)) {
        std::atexit(restoreCodePage);
    } else {
        g_codePageBefore = 0;
    }
}

} // namespace ParentConsole
