#pragma once

#include <cstddef>
#include <random>
#include <vector>

namespace testSignal
{
// Uniform white noise in [-amplitude, amplitude), the same for the same seed.
// The sample type (float or double) follows the amplitude's.
template <typename Sample>
std::vector<Sample> noise (std::size_t length, Sample amplitude, unsigned seed)
{
    std::mt19937 engine (seed);
    std::uniform_real_distribution<Sample> uniform (-amplitude, amplitude);
    std::vector<Sample> signal (length);
    for (auto& s : signal)
        s = uniform (engine);
    return signal;
}
} // namespace testSignal
