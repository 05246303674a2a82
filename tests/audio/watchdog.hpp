// A limit on how long a piece of a test may run. A call that spins for ever (raylib's music update on a track it
// cannot decode did) cannot be stopped from outside, so past the limit the test process says what hung and ends.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <thread>

inline void within(std::chrono::milliseconds limit, const char *what, const std::function<void()> &work) {
    std::packaged_task<void()> task(work);
    std::future<void> done = task.get_future();
    std::thread runner(std::move(task));
    if (done.wait_for(limit) == std::future_status::timeout) {
        std::fprintf(stderr, "hung: %s still runs after %lld ms\n", what, static_cast<long long>(limit.count()));
        std::fflush(stderr);
        std::_Exit(1);
    }
    runner.join();
    done.get();
}
