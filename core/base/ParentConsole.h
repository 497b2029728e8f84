#pragma once

// The console of whoever started the program, for the options that answer in
// text (--check). On Windows the show is a window program: started from a
// command prompt it has no console of its own, so what it prints would go
// nowhere. There it takes the prompt's console (unless its output already goes
// to a file or a pipe) and prints UTF-8 to it; elsewhere nothing is needed.
namespace ParentConsole {

void attach();

} // namespace ParentConsole
