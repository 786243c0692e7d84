// Included inside JUCE's VST3 component class by the patched wrapper copy
// (cmake/Vst3WrapperFix.cmake): the wrapper's scratch buffers hold the
// maxSamplesPerBlock the host announced in setupProcessing, so a longer host
// block is processed in slices of that length. The slices' channel pointers
// live on the stack: nothing is allocated. A host with more buses or channels
// than fit there gets silence for such a block instead.

    template <typename FloatType>
    void processInSlices (Vst::ProcessData& data)
    {
        const auto sliceLength = (Steinberg::int32) processSetup.maxSamplesPerBlock;
        if (sliceLength <= 0 || data.numSamples <= sliceLength)
        {
            processAudio<FloatType> (data);
            return;
        }

        constexpr int maxBuses = 16, maxChannels = 128;
        Vst::AudioBusBuffers sliceBuses[maxBuses];
        FloatType* sliceChannels[maxChannels];

        const auto numInputs = jmax (0, (int) data.numInputs), numOutputs = jmax (0, (int) data.numOutputs);
        int totalChannels = 0;
        for (int i = 0; i < numInputs; ++i)   totalChannels += jmax (0, (int) data.inputs[i].numChannels);
        for (int i = 0; i < numOutputs; ++i)  totalChannels += jmax (0, (int) data.outputs[i].numChannels);

        if (numInputs + numOutputs > maxBuses || totalChannels > maxChannels)
        {
            for (int i = 0; i < numOutputs; ++i)
                if (auto** channels = getAudioBusPointer (detail::Tag<FloatType>{}, data.outputs[i]))
                    for (int c = 0; c < data.outputs[i].numChannels; ++c)
                        if (channels[c] != nullptr)
                            FloatVectorOperations::clear (channels[c], (int) data.numSamples);
            return;
        }

        for (Steinberg::int32 start = 0; start < data.numSamples; start += sliceLength)
        {
            int nextChannel = 0;
            const auto offsetBus = [&] (Vst::AudioBusBuffers& bus) -> Vst::AudioBusBuffers
            {
                auto sliced = bus;
                if (auto** channels = getAudioBusPointer (detail::Tag<FloatType>{}, bus))
                {
                    auto** slicedChannels = sliceChannels + nextChannel;
                    for (int c = 0; c < bus.numChannels; ++c)
                        slicedChannels[c] = channels[c] != nullptr ? channels[c] + start : nullptr;
                    nextChannel += bus.numChannels;
                    getAudioBusPointer (detail::Tag<FloatType>{}, sliced) = slicedChannels;
                }
                return sliced;
            };

            for (int i = 0; i < numInputs; ++i)   sliceBuses[i] = offsetBus (data.inputs[i]);
            for (int i = 0; i < numOutputs; ++i)  sliceBuses[numInputs + i] = offsetBus (data.outputs[i]);

            auto slice = data;
            slice.numSamples = jmin (sliceLength, data.numSamples - start);
            slice.inputs = numInputs > 0 ? sliceBuses : nullptr;
            slice.outputs = numOutputs > 0 ? sliceBuses + numInputs : nullptr;
            processAudio<FloatType> (slice);

            // Events belong to the block's start: only the first slice gets them.
            midiBuffer.clear();
        }
    }
