/*
 * Holds the parts of the file-system edge that are the same on every platform: errno codes become
 * the operator's error kinds, GBK file names from settings become paths kept under a given folder,
 * paths become GBK text for messages, and ReplaceFile's temporary name is derived from its target.
 * The platform files build their failures on KindOfErrno and their replacements on
 * ReplaceTempPath.
 */
#include "base/FileIo.h"

#include "base/Gbk.h"

#include <cerrno>

namespace fs = std::filesystem;

namespace FileIo {

ErrorKind KindOfErrno(int err) {
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return ErrorKind::NotFound;
    case EACCES:
    case EPERM:
        return ErrorKind::AccessDenied;
    case EROFS:
        return ErrorKind::ReadOnly;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return ErrorKind::NoSpace;
    case EFBIG:
        return ErrorKind::TooLarge;
    case EISDIR:
        return ErrorKind::NotAFile;
    default:
        return ErrorKind::Io;
    }
}

fs::path InFolder(const fs::path& folder, std::string_view gbkName) {
    std::string name = Gbk::toUtf8(gbkName);
    for (char& c : name) {
        if (c == '\\') {
            c = '/';
        }
    }
    // relative_path drops any root, so a name such as "/x.txt" lands at folder/x.txt instead of
    // replacing the folder.
    return folder / fs::u8path(name).relative_path();
}

std::string ToGbkText(const fs::path& path) {
    return Gbk::fromUtf8(path.u8string());
}

fs::path ReplaceTempPath(const fs::path& path) {
    fs::path temp = path;
    // For example "list.txt" gives ".list.txt.saving" beside it; staying in the same folder keeps
    // the later rename within one file system.
    temp.replace_filename(fs::u8path("." + path.filename().u8string() + ".saving"));
    return temp;
}

} // namespace FileIo
