#pragma once

#include <string>

// Setting and clearing an environment variable for the test process (setenv
// on POSIX, _wputenv_s on Windows: one file each, chosen by CMake). Values are
// UTF-8.
void SetTestEnvironment(const char* name, const std::string& value);
void UnsetTestEnvironment(const char* name);
