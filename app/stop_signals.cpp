/*
 * The handler only stores the signal's number; the run's stop condition polls it between frames.
 */
#include "app/stop_signals.h"

#include <csignal>

namespace app {

namespace {

// The type the language allows a signal handler to write.
volatile std::sig_atomic_t received = 0;

extern "C" void onStopSignal(int signo) { received = signo; }

}  // namespace

void catchStopSignals() {
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  action.sa_flags = SA_RESETHAND;  // the second one is not caught
  sigemptyset(&action.sa_mask);
  for (int signo : {SIGINT, SIGTERM, SIGHUP}) sigaction(signo, &action, nullptr);
}

int stopSignal() { return received; }

}  // namespace app
