#pragma once

namespace keys {
class Router;
}

// The program's one keyboard router core (docs/keyboard.md): the shell (ProgramWindows) feeds it
// the window system's input and windows, the long work and the commands that wait (LongWork)
// feed it theirs.
keys::Router &keyCore();
