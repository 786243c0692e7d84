/*
 * Converts each block to the output file's sample form and hands it to the JUCE writer. The word
 * length chosen at construction decides the path. Floating-point blocks pass through untouched;
 * lossy blocks are clamped to ±1 in place. Fixed-point blocks go through one TpdfQuantiser per
 * channel into per-channel integer buffers that are reused between calls.
 */
#include "app/SampleWriter.h"

#include <cmath>

namespace korvane::cli
{

namespace
{
    /** The processing runs in 32-bit float: a file of fewer bits loses precision. */
    bool shorterThanProcessing (int bits) { return bits < 32; }
}

// Quantisers are made only for fixed-point files, each seeded with its channel number plus one so
// no two channels share a seed. Dither is switched off for 32-bit files. The pointer array has one
// extra slot left null, ending the list passed to the writer's write.
SampleWriter::SampleWriter (std::unique_ptr<juce::AudioFormatWriter> w, WordLength wordLength, bool dither)
    : writer (std::move (w)),
      kind (wordLength),
      bitsPerSample (writer->getBitsPerSample()),
      ditherOn (dither && shorterThanProcessing (bitsPerSample))
{
    const int channels = writer->getNumChannels();
    if (kind == WordLength::fixedPoint)
        for (int ch = 0; ch < channels; ++ch)
            quantisers.emplace_back (bitsPerSample, ditherOn, (uint64_t) ch + 1);
    integers.resize ((size_t) channels);
    pointers.assign ((size_t) channels + 1, nullptr);
}

bool SampleWriter::write (juce::AudioBuffer<float>& buffer, int start, int numFrames)
{
    const int channels = (int) integers.size();
    switch (kind)
    {
        case WordLength::floatingPoint:
            return writer->writeFromAudioSampleBuffer (buffer, start, numFrames);

        case WordLength::lossy:
            for (int ch = 0; ch < channels; ++ch)
            {
                float* samples = buffer.getWritePointer (ch, start);
                for (int i = 0; i < numFrames; ++i)
                    if (! (std::abs (samples[i]) <= 1.0f))
                    {
                        samples[i] = std::isfinite (samples[i]) ? std::copysign (1.0f, samples[i]) : 0.0f;
                        ++clippedLossy;
                    }
            }
            return writer->writeFromAudioSampleBuffer (buffer, start, numFrames);

        case WordLength::fixedPoint:
            break;
    }

    for (int ch = 0; ch < channels; ++ch)
    {
        auto& block = integers[(size_t) ch];
        // The buffer only grows, so a run of equal-sized blocks allocates once.
        if ((int) block.size() < numFrames)
            block.resize ((size_t) numFrames);
        quantisers[(size_t) ch].process (buffer.getWritePointer (ch, start), block.data(), numFrames);
        pointers[(size_t) ch] = block.data();
    }
    return writer->write (pointers.data(), numFrames);
}

juce::int64 SampleWriter::clippedSamples() const
{
    // The total is the lossy count plus each quantiser's own count.
    juce::int64 total = clippedLossy;
    for (const auto& q : quantisers)
        total += q.clippedSamples();
    return total;
}

} // namespace korvane::cli
