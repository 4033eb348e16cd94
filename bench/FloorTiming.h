#pragma once

#include <benchmark/benchmark.h>
#include <chrono>
#include <string>
#include <utility>

namespace zelk::bench {

using Clock = std::chrono::steady_clock;

// Times a command beside its floor, both in each iteration, so that both see the same disk
// cache and machine load. The iteration's time is the command's; the counters give both in
// milliseconds an iteration (<floorName>_ms, <workName>_ms) and their ratio.
class FloorTiming {
public:
    FloorTiming(benchmark::State& state, std::string floorName, std::string workName)
        : state_(state), floorName_(std::move(floorName)), workName_(std::move(workName)) {}
    FloorTiming(const FloorTiming&) = delete;
    FloorTiming& operator=(const FloorTiming&) = delete;

    void add(Clock::duration floor, Clock::duration work) {
        floor_ += floor;
        work_ += work;
        state_.SetIterationTime(std::chrono::duration<double>(work).count());
    }

    ~FloorTiming() {
        const auto ms = [this](Clock::duration d) {
            return std::chrono::duration<double, std::milli>(d).count() /
                   static_cast<double>(state_.iterations());
        };
        state_.counters[floorName_ + "_ms"] = ms(floor_);
        state_.counters[workName_ + "_ms"] = ms(work_);
        state_.counters["ratio"] = ms(work_) / ms(floor_);
    }

private:
    benchmark::State& state_;
    std::string floorName_;
    std::string workName_;
    Clock::duration floor_{};
    Clock::duration work_{};
};

} // namespace zelk::bench
