#pragma once

#include "core/BandLevels.h"
#include "core/BandSplit.h"
#include "core/BandStage.h"
#include "core/BlockChain.h"
#include "core/BypassDelay.h"
#include "core/OutputStage.h"
#include "core/ParameterTable.h"
#include "core/ProcessorSettings.h"
#include "core/SpectrumFeed.h"
#include "core/StereoSynthesis.h"
#include "core/myPrograms.h"
#include "dsp/randomSource.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

/** The mastering processor: 85 parameters, a bank of eleven programs, the saved
    state, and the audio path.

    The audio path: input gain, the slot ahead of the split, stereo synthesis,
    the spectrum feed, the eleven-band split with its level meters, the band
    stage, the output stage and the chain of finishing blocks. The audio thread
    takes every parameter change itself at the start of the next block. */
class NuvoxAudioProcessor : public juce::AudioProcessor,
                            public juce::ChangeBroadcaster
{
public:
    NuvoxAudioProcessor();
    ~NuvoxAudioProcessor() override;

    //==============================================================================
    // Parameters. Indices outside 0..84 are ignored (reads give 0 or an empty text).
    int getNumParameters() override { return korvane::numParameters; }
    float getParameter (int index) override;
    void setParameter (int index, float value) override;
    const juce::String getParameterName (int index) override;
    const juce::String getParameterText (int index) override;
    float getParameterDefaultValue (int index) override;

    /** Writes a parameter the way a control does: through the host, which records it. */
    void setParameterNotifyingHost (int index, float value);

    //==============================================================================
    // Programs. Indices outside 0..10 are ignored (names read as empty).
    int getNumPrograms() override { return korvane::numPrograms; }
    int getCurrentProgram() override;
    void setCurrentProgram (int program) override;
    const juce::String getProgramName (int program) override;
    void changeProgramName (int program, const juce::String& newName) override;

    //==============================================================================
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    //==============================================================================
    const juce::String getName() const override { return JucePlugin_Name; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }
    const juce::String getInputChannelName (int channelIndex) const override { return juce::String (channelIndex + 1); }
    const juce::String getOutputChannelName (int channelIndex) const override { return juce::String (channelIndex + 1); }
    bool isInputChannelStereoPair (int) const override { return true; }
    bool isOutputChannelStereoPair (int) const override { return true; }
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    /** The host's bypass (and processing switched off): the output is the input
        delayed by the reported latency, while the engine runs on unheard. */
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlockBypassed;

    //==============================================================================
    /** Counts every change of a parameter, program or restored state; the audio
        thread compares it to take up new values without a lock. */
    uint32_t getParameterGeneration() const noexcept { return parameterGeneration.load (std::memory_order_acquire); }

    myPrograms& getProgramBank() noexcept { return *programBank; }

    /** Restarts the processor's random generator (band modulation, dither) from
        seed. The plug-in seeds each instance once when it is created; call this
        before prepareToPlay for renders that repeat exactly. */
    void setRandomSeed (uint64_t seed);

    /** The limiter block's law (its parameter 4, not a host parameter): above
        0.5 the soft law, otherwise the hard one. 0.4 at first; saved with the
        state. A value that is not finite is ignored. */
    void setLimiterLaw (float value);
    float getLimiterLaw() const;

    // Editor settings kept and saved by the processor (not parameters).
    std::atomic<bool> processingEnabled { true };
    std::atomic<bool> spectrumStyle { true };
    std::atomic<float> uihue { 0.0f }, uisat { 1.0f }, uidark { 0.0f };
    std::atomic<int> uiWidth { 1010 }, uiHeight { 850 };

    // Meter data written by the audio thread, read by the displays (relaxed order).
    korvane::spectrumData spectrumOutput;                // latest transform of the windowed left input
    korvane::bandMeter<double> bandPower;                // smoothed band levels, 0 or more
    korvane::bandMeter<double> bandLimiterGain;          // band limiter gains, 1 = no reduction
    korvane::bandMeter<bool> bandClip;                   // band left output above 0.5 at the last sample

private:
    void parametersChanged();
    void valuesReplaced();
    bool namesParametersPlainly() const noexcept;
    bool hostMirrorsEachParameter() const noexcept;

    void prepareStages (double newSampleRate, int newMaxBlockSize);
    void takeParameterChanges();
    /** A host buffer's channels: the right one is nullptr when there is none. */
    struct blockChannels
    {
        float* left;
        float* right;
        bool monoInput;
        int numSamples;
    };
    blockChannels channelsOf (juce::AudioBuffer<float>& buffer) const;
    void runEngine (float* channel0, float* channel1, bool monoInput, int numSamples);
    void processChunk (float* channel0, float* channel1, bool monoInput, int numSamples);

    std::unique_ptr<myPrograms> programBank;
    std::array<std::atomic<float>, korvane::numParameters> liveParameters;
    std::atomic<int> currentProgram { 0 };
    std::atomic<uint32_t> parameterGeneration { 0 };
    std::atomic<float> limiterLaw { 0.4f };
    double sampleRate = 44100.0;
    int maxBlockSize = 0;

    // Audio thread state.
    randomSource random;
    korvane::processorSettings settings;
    uint32_t takenGeneration = 0;
    bool settingsTaken = false;
    std::vector<float> monoRight;    // the right working channel of a mono input
    korvane::stereoSynthesis synthesis;
    korvane::spectrumFeed spectrum { spectrumOutput };
    korvane::bandSplit bands;
    korvane::bandLevels levels { bandPower };
    korvane::bandStage bandProcessing { random, bandLimiterGain, bandClip };
    korvane::outputStage output;
    korvane::blockChain chain { 44100.0, random };
    korvane::bypassDelay bypass;
    std::vector<float> bypassLeft, bypassRight;   // the engine's input while its output is not heard

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NuvoxAudioProcessor)
};
