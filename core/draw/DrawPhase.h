#pragma once

#include <ostream>

// Where the draw stands: one value, so no two states can disagree. Every key,
// voice command and request of the settings sheet is answered by the phase.
enum class DrawPhase {
    Ready,          // nothing rolls: the draw key starts a turn, the extra-draw key an extra draw
    Rolling,        // a turn of the current prize rolls: the draw key stops it
    ExtraRolling,   // an extra draw rolls: the extra-draw key stops it
    Marking,        // a winner on screen is marked absent: the draw key confirms, the extra-draw key cancels
    Redrawing,      // a replacement for an absent winner rolls: the draw key stops it
    Stopping,       // a stop is being recorded (its boxes may be open): nothing else starts
    ResultsWaiting, // a turn's records wait in its journal: written before anything else happens
};

inline const char* phaseName(DrawPhase phase) {
    switch (phase) {
    case DrawPhase::Ready:
        return "Ready";
    case DrawPhase::Rolling:
        return "Rolling";
    case DrawPhase::ExtraRolling:
        return "ExtraRolling";
    case DrawPhase::Marking:
        return "Marking";
    case DrawPhase::Redrawing:
        return "Redrawing";
    case DrawPhase::Stopping:
        return "Stopping";
    case DrawPhase::ResultsWaiting:
        return "ResultsWaiting";
    }
    return "?";
}

inline std::ostream& operator<<(std::ostream& os, DrawPhase phase) {
    return os << phaseName(phase);
}
