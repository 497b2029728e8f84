#pragma once

// The sound output of the platform the program is built for.
#ifdef _WIN32
#include "platform/WaveOutPlayback.h"
using SystemPlayback = WaveOutPlayback;
#else
#include "platform/PulsePlayback.h"
using SystemPlayback = PulsePlayback;
#endif
