#include "TestEnvironment.h"

#include <cstdlib>

void SetTestEnvironment(const char* name, const std::string& value) {
    _putenv_s(name, value.c_str());
}

// An empty value removes the variable on Windows.
void UnsetTestEnvironment(const char* name) {
    _putenv_s(name, "");
}
