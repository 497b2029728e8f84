#pragma once

#include <string>

// Setting and clearing an environment variable for the test process (setenv
// on POSIX, _putenv_s on Windows: one file each, chosen by CMake).
void SetTestEnvironment(const char* name, const std::string& value);
void UnsetTestEnvironment(const char* name);
