/*
 * Synthesises the demo piece sample by sample into a cleared stereo buffer. Each drum hit, bass
 * note and pad voice is a lambda of the time since its start, and Mixer adds it into both channels
 * with a constant-power pan. Voices keep their phase and filter state in locals captured by
 * reference, which holds because Mixer::add runs the lambda to completion before those locals go
 * out of scope. Hats and snares draw noise from one seeded juce::Random in call order, and each
 * kick seeds its own, so the same sample rate always gives the same piece.
 */
#include "app/DemoPiece.h"

#include <array>
#include <cmath>

namespace korvane::cli
{

namespace
{
    constexpr double twoPi = juce::MathConstants<double>::twoPi;
    constexpr double beatsPerMinute = 120.0;
    constexpr int beatsPerBar = 4;

    /** The four chords of the progression: bass root and three pad voices (Hz). */
    struct Chord
    {
        double root;
        std::array<double, 3> voices;
    };

    // The root is the bass note; bar b uses chord b mod 4, so ten bars run through the cycle two
    // and a half times.
    constexpr std::array<Chord, 4> progression { {
        { 110.00, { 220.00, 261.63, 329.63 } },   // A minor
        { 87.31, { 174.61, 220.00, 261.63 } },    // F
        { 130.81, { 196.00, 261.63, 329.63 } },   // C
        { 98.00, { 196.00, 246.94, 293.66 } },    // G
    } };

    /** A band-limited sawtooth: the naive ramp with its step smoothed (polyBLEP). */
    double sawtooth (double phase, double increment)
    {
        // A naive ramp from -1 to 1 over one cycle. Within one increment on either side of the
        // wrap, a polynomial residual is subtracted to soften the jump. At phase 0 the -1 becomes
        // 0, the midpoint of the jump, and so does the 1 just before the wrap.
        double value = 2.0 * phase - 1.0;
        if (phase < increment)
        {
            const double t = phase / increment;
            value -= t + t - t * t - 1.0;
        }
        else if (phase > 1.0 - increment)
        {
            const double t = (phase - 1.0) / increment;
            value -= t * t + t + t + 1.0;
        }
        return value;
    }

    /** Writes one sound into the mix, sample by sample, from a start time on. */
    class Mixer
    {
    public:
        Mixer (juce::AudioBuffer<float>& b, double rate) : buffer (b), sampleRate (rate) {}

        /** Adds `voice (t)` (t in seconds from the start) for `seconds`, panned 0 (left) .. 1 (right). */
        template <typename Voice>
        void add (double startSeconds, double seconds, double pan, Voice&& voice)
        {
            // The start is rounded to a sample, and count is cut so the sound stops at the
            // buffer's end. A 0.6 s sound starting at 19.8 s of a 20 s buffer at 44100 Hz writes
            // 8820 samples, not 26460.
            const int start = (int) std::lround (startSeconds * sampleRate);
            const int count = std::min ((int) std::lround (seconds * sampleRate), buffer.getNumSamples() - start);
            // Constant-power pan: 0.5 gives cos = sin ≈ 0.707 on each side, so the summed power is
            // the same at every position.
            const float left = (float) std::cos (pan * juce::MathConstants<double>::halfPi);
            const float right = (float) std::sin (pan * juce::MathConstants<double>::halfPi);
            for (int i = 0; i < count; ++i)
            {
                // t counts from the sound's own start, so every voice is written as if it began at
                // 0.
                const float s = (float) voice (i / sampleRate);
                buffer.addSample (0, start + i, left * s);
                buffer.addSample (1, start + i, right * s);
            }
        }

        double rate() const noexcept { return sampleRate; }

    private:
        juce::AudioBuffer<float>& buffer;
        double sampleRate;
    };

    /** One-pole low-pass, enough to tame noise and sawtooth edges. */
    struct OnePole
    {
        // a = exp(-2π · cutoff / rate), and each step moves the state toward x by a fraction 1 -
        // a; 600 Hz at 44100 Hz gives a ≈ 0.918.
        OnePole (double cutoff, double sampleRate) : a (std::exp (-twoPi * cutoff / sampleRate)) {}
        double operator() (double x) { return state = x + a * (state - x); }
        double a, state = 0.0;
    };

    void kick (Mixer& mix, double at, double gain)
    {
        double phase = 0.0;
        // A fresh generator with a fixed seed for each kick makes every click the same and leaves
        // the shared noise stream untouched.
        juce::Random noise (1);
        mix.add (at, 0.6, 0.5, [&, gain] (double t)
        {
            // Pitch falls from 158 Hz toward 48 Hz with a 35 ms time constant; accumulating phase
            // follows the changing frequency without jumps.
            phase += (48.0 + 110.0 * std::exp (-t / 0.035)) / mix.rate();
            // The noise click lasts only the first 3 ms.
            const double click = t < 0.003 ? 0.4 * (noise.nextDouble() * 2.0 - 1.0) : 0.0;
            return gain * (std::sin (twoPi * phase) * std::exp (-t / 0.22) + click);
        });
    }

    void snare (Mixer& mix, double at, double gain, juce::Random& noise)
    {
        OnePole body (5000.0, mix.rate()), low (600.0, mix.rate());
        mix.add (at, 0.4, 0.48, [&, gain] (double t)
        {
            const double white = noise.nextDouble() * 2.0 - 1.0;
            // Noise low-passed at 5 kHz minus 0.7 of the same noise low-passed at 600 Hz, which
            // leaves mostly the band between the two cutoffs.
            const double shaped = body (white) - 0.7 * low (white);
            const double tone = std::sin (twoPi * 185.0 * t) * std::exp (-t / 0.04);
            return gain * (0.9 * shaped * std::exp (-t / 0.11) + 0.6 * tone);
        });
    }

    void hat (Mixer& mix, double at, double gain, double decay, juce::Random& noise)
    {
        OnePole low (7000.0, mix.rate());
        // The length is six decay time constants, by which point exp(-t / decay) has fallen below
        // 0.25 %.
        mix.add (at, decay * 6.0, 0.65, [&, gain, decay] (double t)
        {
            const double white = noise.nextDouble() * 2.0 - 1.0;
            // White noise minus its 7 kHz low-pass leaves only the highs.
            return gain * (white - low (white)) * std::exp (-t / decay);
        });
    }

    void bassNote (Mixer& mix, double at, double seconds, double frequency, double gain)
    {
        double phase = 0.0;
        const double increment = frequency / mix.rate();
        OnePole tone (420.0, mix.rate());
        mix.add (at, seconds, 0.5, [&, gain, seconds] (double t)
        {
            phase += increment;
            // Keeps phase in [0, 1), the range sawtooth works on.
            phase -= std::floor (phase);
            const double raw = 0.55 * std::sin (twoPi * phase) + 0.45 * sawtooth (phase, increment);
            // A 4 ms attack ramp, a 0.35 s exponential decay and a 10 ms fade before the note's
            // end, so the note stops without a step.
            const double envelope = std::min (1.0, t / 0.004) * std::exp (-t / 0.35) * std::min (1.0, (seconds - t) / 0.01);
            // tanh after the low-pass softly saturates the bass at a drive of 1.6.
            return gain * std::tanh (1.6 * tone (raw)) * envelope;
        });
    }

    /** One pad voice: two slightly detuned sawtooths, one left and one right of centre. */
    void padVoice (Mixer& mix, double at, double seconds, double frequency, double gain)
    {
        for (const double detune : { -0.004, 0.004 })
        {
            // Starting the upper copy at another phase keeps the two copies from beginning in
            // phase.
            double phase = detune > 0.0 ? 0.37 : 0.0;
            const double increment = frequency * (1.0 + detune) / mix.rate();
            OnePole tone (1800.0, mix.rate());
            // Detuned by ±0.4 %: the lower copy is panned to 0.15 and the upper one to 0.85.
            mix.add (at, seconds, detune > 0.0 ? 0.85 : 0.15, [&, gain, seconds] (double t)
            {
                phase += increment;
                phase -= std::floor (phase);
                const double envelope = std::min (1.0, t / 0.08) * std::min (1.0, (seconds - t) / 0.25);
                return gain * tone (sawtooth (phase, increment)) * envelope;
            });
        }
    }

    void normalisePeak (juce::AudioBuffer<float>& buffer, float peakDb)
    {
        // Scales by target / peak: a peak of 1.5 with -6 dB (≈ 0.501) gives a gain of ≈ 0.334. An
        // all-silent buffer is left as it is.
        const float peak = buffer.getMagnitude (0, buffer.getNumSamples());
        if (peak > 0.0f)
            buffer.applyGain (juce::Decibels::decibelsToGain (peakDb) / peak);
    }
}

juce::AudioBuffer<float> makeDemoPiece (double sampleRate)
{
    // 20 s at 44100 Hz gives 882000 samples per channel.
    juce::AudioBuffer<float> buffer (2, (int) std::lround (demoPieceSeconds * sampleRate));
    buffer.clear();

    Mixer mix (buffer, sampleRate);
    // One noise source, advanced by hats and snares in the order they are rendered, so reordering
    // those calls changes the noise.
    juce::Random noise (0x4b52);
    const double beat = 60.0 / beatsPerMinute;
    const double bar = beat * beatsPerBar;
    // At 120 BPM a bar is 2 s, so 20 s gives 10 bars.
    const int bars = (int) std::lround (demoPieceSeconds / bar);
    constexpr int introBars = 2;

    for (int b = 0; b < bars; ++b)
    {
        const double t0 = b * bar;
        const auto& chord = progression[(size_t) (b % (int) progression.size())];
        const bool full = b >= introBars;

        for (const double voice : chord.voices)
            padVoice (mix, t0, bar + 0.2, voice, full ? 0.07 : 0.09);

        for (int eighth = 0; eighth < 2 * beatsPerBar; ++eighth)
        {
            const double t = t0 + eighth * beat / 2.0;
            // On-beat eighths are accented, and the last eighth of every odd bar is an open hat
            // with a longer decay.
            const bool openHat = eighth == 7 && b % 2 == 1;
            hat (mix, t, eighth % 2 == 0 ? 0.22 : 0.14, openHat ? 0.12 : 0.025, noise);

            if (full)
            {
                // The bass alternates the root on the beat with its octave off the beat, each note
                // 10 ms shorter than an eighth.
                const double note = eighth % 2 == 0 ? chord.root : chord.root * 2.0;
                bassNote (mix, t, beat / 2.0 - 0.01, note, 0.42);
            }
        }

        if (! full)
            continue;

        // Kicks at beat offsets 0 and 2 play louder, and pickups at 1.75 and 2.5 softer.
        for (const double kickBeat : { 0.0, 1.75, 2.0, 2.5 })
            kick (mix, t0 + kickBeat * beat, kickBeat == 0.0 || kickBeat == 2.0 ? 0.9 : 0.6);
        // Snares fall on the second and fourth beats of each bar.
        for (const int snareBeat : { 1, 3 })
            snare (mix, t0 + snareBeat * beat, 0.5, noise);
    }

    normalisePeak (buffer, -6.0f);
    return buffer;
}

} // namespace korvane::cli
