#include "base/ParentConsole.h"

namespace ParentConsole {

// A program started from a terminal writes to it already.
void attach() {}

} // namespace ParentConsole
