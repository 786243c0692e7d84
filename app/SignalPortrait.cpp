/*
 * Builds a SignalPortrait of a buffer in two passes: an averaged FFT power spectrum and a running
 * loudness measurement. averagePower gives per-bin power, with a full-scale sine on a bin reading
 * 1. smoothSpectrum turns that into 480 dB values on a log grid from 20 Hz to 20 kHz.
 * measureLoudness feeds the meter block by block, reading the short-term loudness after each block
 * and the whole-signal figures at the end. The portrait's vectors are appended to, so each is
 * filled by one portray call.
 */
#include "app/SignalPortrait.h"

#include "dsp/FFTReal.h"

#include <algorithm>
#include <cmath>

namespace korvane::cli
{

namespace
{
    // A buffer shorter than 32768 frames yields no FFT frame, and every spectrum value then reads
    // silenceDb.
    constexpr int fftSize = 32768;
    constexpr int numFrequencies = 480;
    constexpr double lowestFrequency = 20.0, highestFrequency = 20000.0;
    constexpr double silenceDb = -200.0;

    /** Power per FFT bin, averaged over Hann-windowed frames that overlap by half,
        scaled so that a full-scale sine on a bin reads 1 (0 dB). */
    std::vector<double> averagePower (const juce::AudioBuffer<float>& buffer)
    {
        ffft::FFTReal<float> fft (fftSize);
        std::vector<float> window (fftSize), frame (fftSize), spectrum (fftSize);
        double windowSum = 0.0;
        for (int n = 0; n < fftSize; ++n)
        {
            window[(size_t) n] = (float) (0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * n / fftSize));
            windowSum += window[(size_t) n];
        }

        std::vector<double> power (fftSize / 2 + 1, 0.0);
        int frames = 0;
        // Frames advance by half the FFT size, which gives 50% overlap. Each channel of each frame
        // counts as one frame, so a stereo result is the mean power of both channels.
        for (int start = 0; start + fftSize <= buffer.getNumSamples(); start += fftSize / 2)
            for (int ch = 0; ch < buffer.getNumChannels(); ++ch, ++frames)
            {
                const float* x = buffer.getReadPointer (ch, start);
                for (int n = 0; n < fftSize; ++n)
                    frame[(size_t) n] = x[n] * window[(size_t) n];
                fft.do_fft (spectrum.data(), frame.data());

                // The real FFT stores DC at index 0 and Nyquist at fftSize/2, both purely real.
                // The imaginary part of bin k sits at fftSize/2 + k.
                power[0] += (double) spectrum[0] * spectrum[0];
                power[fftSize / 2] += (double) spectrum[fftSize / 2] * spectrum[fftSize / 2];
                for (int k = 1; k < fftSize / 2; ++k)
                    power[(size_t) k] += (double) spectrum[(size_t) k] * spectrum[(size_t) k]
                                         + (double) spectrum[(size_t) (fftSize / 2 + k)] * spectrum[(size_t) (fftSize / 2 + k)];
            }

        // A windowed sine of amplitude 1 on a bin has magnitude windowSum/2, so its power is
        // (windowSum/2)^2. The factor 4/windowSum^2 brings that to 1, and dividing by frames
        // averages the sums.
        const double scale = frames > 0 ? 4.0 / (windowSum * windowSum * frames) : 0.0;
        for (auto& p : power)
            p *= scale;
        return power;
    }

    /** Averages the power of the bins around each frequency with a bell-shaped
        weight over log frequency (1/6 octave wide at half height), so that
        single harmonics do not show as steps. */
    void smoothSpectrum (SignalPortrait& portrait, const std::vector<double>& power, double sampleRate)
    {
        const double binWidth = sampleRate / fftSize;
        constexpr double halfHeightOctaves = 1.0 / 6.0;
        // Turns the half-height width into a Gaussian sigma in octaves: 1/6 divided by 2.3548 is
        // about 0.0708. Bins beyond 3 sigma, a factor of about 1.159 either side of the centre,
        // are not summed.
        const double sigma = halfHeightOctaves / (2.0 * std::sqrt (2.0 * std::log (2.0)));
        const double reach = std::pow (2.0, 3.0 * sigma);
        // The step between neighbouring grid frequencies is 1000^(1/479). Frequency i is
        // 20·ratio^i, which reaches 20000 at i = 479.
        const double ratio = std::pow (highestFrequency / lowestFrequency, 1.0 / (numFrequencies - 1));

        for (int i = 0; i < numFrequencies; ++i)
        {
            const double f = lowestFrequency * std::pow (ratio, i);
            // Bin 0 (DC) is never included. At 20 Hz and 44.1 kHz the bin width is about 1.346 Hz,
            // so bins 12 to 18 are weighted.
            const int low = std::max (1, (int) std::floor (f / reach / binWidth));
            const int high = std::min ((int) power.size() - 1, (int) std::ceil (f * reach / binWidth));
            double sum = 0.0, weights = 0.0;
            for (int k = low; k <= high; ++k)
            {
                const double octaves = std::log2 (k * binWidth / f) / sigma;
                const double weight = std::exp (-0.5 * octaves * octaves);
                sum += weight * power[(size_t) k];
                weights += weight;
            }
            const double mean = weights > 0.0 ? sum / weights : 0.0;

            portrait.frequencies.push_back (f);
            portrait.spectrumDb.push_back (mean > 0.0 ? std::max (silenceDb, 10.0 * std::log10 (mean)) : silenceDb);
        }
    }

    void measureLoudness (SignalPortrait& portrait, const juce::AudioBuffer<float>& buffer, double sampleRate)
    {
        LoudnessMeter meter (buffer.getNumChannels(), sampleRate);
        // At 0.1 s and 48 kHz the step is 4800 frames. The last block may be shorter, and one
        // value is pushed per block, so the curve has ceil(frames / step) points.
        const int step = (int) std::lround (portrait.loudnessStep * sampleRate);
        for (int start = 0; start < buffer.getNumSamples(); start += step)
        {
            meter.add (buffer, start, std::min (step, buffer.getNumSamples() - start));
            portrait.loudnessLufs.push_back (meter.shortTermLufs());
        }
        portrait.figures = meter.figures();
    }
}

SignalPortrait portray (const juce::AudioBuffer<float>& buffer, double sampleRate)
{
    SignalPortrait portrait;
    portrait.seconds = buffer.getNumSamples() / sampleRate;
    smoothSpectrum (portrait, averagePower (buffer), sampleRate);
    measureLoudness (portrait, buffer, sampleRate);
    return portrait;
}

} // namespace korvane::cli
