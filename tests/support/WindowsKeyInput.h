#pragma once

#include <initializer_list>

// Windows only: presses the virtual keys in order and releases them in the
// reverse order, as fingers would, through Windows' input queue (SendInput),
// where a key registered with RegisterHotKey is taken. False when Windows
// took fewer inputs than it was given.
bool TypeKeys(std::initializer_list<unsigned short> virtualKeys);
