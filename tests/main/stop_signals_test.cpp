// A firmware's SIGTERM, a session's SIGHUP and a terminal's SIGINT only ask the game to stop; after its teardown
// it ends by that signal, and a second signal while it stops ends it at once.
#include <gtest/gtest.h>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

#include "main/stop_signals.hpp"

namespace {

// Runs body in a child and gives its wait status.
template <typename Body> int in_child(Body body) {
    const pid_t child = fork();
    if (child == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

} // namespace

TEST(StopSignals, AskThenEndByTheSignal) {
    for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
        const int status = in_child([signal_number] {
            catch_stop_signals();
            if (stop_signal() != 0)
                _exit(10);
            kill(getpid(), signal_number);
            if (stop_signal() != signal_number)
                _exit(11); // the signal did not wait for the teardown
            end_by_stop_signal();
            _exit(12);
        });
        ASSERT_TRUE(WIFSIGNALED(status)) << signal_number << " exit " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), signal_number);
    }
}

TEST(StopSignals, SecondSignalEndsAtOnce) {
    const int status = in_child([] {
        catch_stop_signals();
        kill(getpid(), SIGTERM);
        kill(getpid(), SIGHUP); // while the teardown would still run
        _exit(13);
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGHUP);
}

TEST(StopSignals, NoSignalNoEnd) {
    const int status = in_child([] {
        catch_stop_signals();
        end_by_stop_signal();
        _exit(stop_signal() == 0 ? 0 : 14);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
