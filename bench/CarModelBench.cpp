// The model of a car whose names are as long as a car file can carry: 32,768 one-letter words
// each, none shared, so every car-name word is looked up against every class word.
#include "scan/CarModel.h"

#include <benchmark/benchmark.h>

namespace {

std::string repeatedWord(char letter) {
    std::string text;
    for (int i = 0; i < 32767; ++i) {
        text += letter;
        text += ' ';
    }
    text += letter; // 65,535 bytes, the most a text cell holds
    return text;
}

void BM_CarModelOfLongestNames(benchmark::State& state) {
    const std::string className = repeatedWord('a');
    const std::string carName = repeatedWord('b');
    for (auto _ : state) {
        benchmark::DoNotOptimize(zelk::computeModel(className, carName));
    }
}
BENCHMARK(BM_CarModelOfLongestNames)->Unit(benchmark::kMillisecond);

} // namespace
