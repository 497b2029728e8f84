#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A fresh folder in the temporary folder, removed with everything in it when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // A name in UTF-8, as the tests write them (on Windows a narrow path
    // would be read in the system's code page).
    std::filesystem::path operator/(const std::string& name) const {
        return m_path / std::filesystem::u8path(name);
    }
    std::filesystem::path operator/(const char* name) const {
        return m_path / std::filesystem::u8path(name);
    }
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return m_path / name;
    }

private:
    std::filesystem::path m_path;
};

// Whole-file helpers for assertions: bytes exactly as on disk.
std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, std::string_view bytes);
