// Ctrl+C, a closed terminal or a service manager's stop ends the run the way closing the window
// does: the frame in progress finishes, the preferences are written and the log is closed. A second
// signal of the same kind acts as it would without the game (the process ends at once).
#pragma once

namespace app {

// Installs the handlers for SIGINT, SIGTERM and SIGHUP. Called before the window opens, so the
// window library leaves them in place.
void catchStopSignals();
// The signal that asked the run to stop, or 0.
int stopSignal();

}  // namespace app
