/*
 * The handler only records the first signal's number; end_by_stop_signal() later raises that same
 * number again under its default action.
 */
#include "main/stop_signals.hpp"

#include <csignal>
#include <initializer_list>

namespace {

volatile std::sig_atomic_t asked = 0;

extern "C" void ask_to_stop(int signal_number) {
    if (asked != 0) { // a second signal while the game stops: no more waiting
        // The signal is blocked while its own handler runs, so this raise stays pending and ends
        // the process as the handler returns.
        std::signal(signal_number, SIG_DFL);
        std::raise(signal_number);
        return;
    }
    asked = signal_number;
}

} // namespace

void catch_stop_signals() {
    struct sigaction action {};
    action.sa_handler = ask_to_stop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal_number : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal_number, &action, nullptr);
}

int stop_signal() { return asked; }

void end_by_stop_signal() {
    const int signal_number = asked;
    if (signal_number == 0)
        return;
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, nullptr);
    // A signal still blocked here would only stay pending, and the raise would return.
    sigset_t unblocked;
    sigemptyset(&unblocked);
    sigaddset(&unblocked, signal_number);
    sigprocmask(SIG_UNBLOCK, &unblocked, nullptr);
    std::raise(signal_number);
}
