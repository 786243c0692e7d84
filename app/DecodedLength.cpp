/*
 * Counts the frames a FLAC or Ogg Vorbis file really decodes to by running each library's decoder
 * over the whole file, rather than reading a header. The FLAC path adds each decoded frame's block
 * size through a write callback that reaches the counter by pointer. The Ogg path sums the frame
 * counts that ov_read_float returns. Either returns -1 only when its decoder cannot be created or
 * opened on the file.
 */
#include "app/DecodedLength.h"

#include <FLAC/stream_decoder.h>
#include <vorbis/vorbisfile.h>

#include <memory>

namespace korvane::cli
{

namespace
{
    // The decoder passes back the counter pointer given at init, so each frame adds its
    // per-channel sample count: a 4096-sample block adds 4096.
    FLAC__StreamDecoderWriteStatus countFlacFrames (const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                                    const FLAC__int32* const[], void* frames)
    {
        *static_cast<juce::int64*> (frames) += frame->header.blocksize;
        return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
    }

    // A frame that fails its checks is skipped by the decoder, which then looks for the next one.
    void ignoreFlacError (const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*) {}
}

juce::int64 decodedFlacFrames (const juce::File& file)
{
    // Owned together with its delete function, so the decoder is freed on every return, including
    // the early -1.
    const std::unique_ptr<FLAC__StreamDecoder, decltype (&FLAC__stream_decoder_delete)> decoder (FLAC__stream_decoder_new(),
                                                                                                 &FLAC__stream_decoder_delete);
    juce::int64 frames = 0;
    if (decoder == nullptr
        || FLAC__stream_decoder_init_file (decoder.get(), file.getFullPathName().toRawUTF8(), countFlacFrames, nullptr, ignoreFlacError,
                                           &frames)
               != FLAC__STREAM_DECODER_INIT_STATUS_OK)
        return -1;

    // The result of processing is not checked: whatever frames were counted before decoding
    // stopped is the answer.
    FLAC__stream_decoder_process_until_end_of_stream (decoder.get());
    FLAC__stream_decoder_finish (decoder.get());
    return frames;
}

juce::int64 decodedOggVorbisFrames (const juce::File& file)
{
    OggVorbis_File vorbis;
    if (ov_fopen (file.getFullPathName().toRawUTF8(), &vorbis) != 0)
        return -1;

    juce::int64 frames = 0;
    for (;;)
    {
        float** pcm = nullptr;
        int section = 0;
        // Asks for at most 4096 frames per call; the return counts frames per channel, is 0 at the
        // end and is negative on error.
        const long got = ov_read_float (&vorbis, &pcm, 4096, &section);
        if (got == OV_HOLE)
            continue; // a gap in the pages: decoding goes on after it
        if (got <= 0)
            break;
        frames += got;
    }
    ov_clear (&vorbis);
    return frames;
}

} // namespace korvane::cli
