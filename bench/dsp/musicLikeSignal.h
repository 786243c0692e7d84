#pragma once

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

// A stereo test signal with the character of music rather than silence:
// noise plus a few sustained tones, peaking at about `peak`.
struct musicLikeSignal
{
    std::vector<float> left, right;

    musicLikeSignal (std::size_t length, double sampleRate, double peak, unsigned seed = 1)
        : left (length), right (length)
    {
        const double pi = 3.14159265358979323846;
        std::mt19937 rng (seed);
        std::uniform_real_distribution<double> noise (-0.25, 0.25);
        for (std::size_t i = 0; i < length; ++i)
        {
            const double t = static_cast<double> (i) / sampleRate;
            const double tones = 0.35 * std::sin (2 * pi * 82.4 * t) + 0.25 * std::sin (2 * pi * 329.6 * t)
                                 + 0.15 * std::sin (2 * pi * 1975.5 * t);
            left[i] = static_cast<float> (peak * (tones + noise (rng)));
            right[i] = static_cast<float> (peak * (0.8 * tones + noise (rng)));
        }
    }
};
