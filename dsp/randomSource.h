#pragma once

#include <cstdint>

// Seedable uniform generator owned by a processor (never shared between
// instances). The core is splitmix64: a 64-bit counter stepped by the golden
// ratio and passed through a bijective mixer, so every seed (0 included)
// gives a full-period stream of well-mixed 64-bit words.
class randomSource
{
public:
    explicit randomSource (uint64_t seed = 1) : state (seed) {}

    void setSeed (uint64_t seed) { state = seed; }

    // Uniform in 0..0x7FFFFFFF: 31 random low bits.
    int nextRand() { return (int) (nextWord() >> 33); }

    // Uniform in [0, 1), on the 2^-24 grid every float in that range can hold.
    float nextFloat() { return (float) (nextWord() >> 40) * (1.0f / 16777216.0f); }

    // Uniform in [0, range) without modulo bias (multiply-and-shift with
    // rejection of the short first interval); 0 when range <= 0.
    int nextInt (int range)
    {
        if (range <= 0)
            return 0;

        const auto bound = (uint32_t) range;
        uint64_t product = (nextWord() >> 32) * bound;

        if ((uint32_t) product < bound)
        {
            const uint32_t rejectBelow = (0u - bound) % bound;

            while ((uint32_t) product < rejectBelow)
                product = (nextWord() >> 32) * bound;
        }

        return (int) (product >> 32);
    }

private:
    uint64_t nextWord()
    {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    uint64_t state;
};
