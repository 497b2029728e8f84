/*
 * Sets and clears test variables with setenv, which overwrites, and unsetenv.
 */
#include "TestEnvironment.h"

#include <cstdlib>

void SetTestEnvironment(const char* name, const std::string& value) {
    setenv(name, value.c_str(), 1);
}

void UnsetTestEnvironment(const char* name) {
    unsetenv(name);
}
