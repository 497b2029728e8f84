// Whether Windows has an audio output (Windows): the system's audio service
// answers at once, so there is no server to wait for, only a device to find.
#include "platform/SoundServerProbe.h"

#include <windows.h>
// mmsystem.h needs the types of windows.h before it.
#include <mmsystem.h>

bool SoundServerProbe::serverAnswers(int, const std::atomic<bool>&) {
    return waveOutGetNumDevs() > 0;
}
