#pragma once

// The system-wide hot keys of the platform the program is built for.
#ifdef _WIN32
#include "platform/WindowsKeyGrabber.h"
using SystemKeyGrabber = WindowsKeyGrabber;
#else
#include "platform/X11KeyGrabber.h"
using SystemKeyGrabber = X11KeyGrabber;
#endif
