/*
 * Connects the host to the processor's parameters and programs. Each parameter value lives in an
 * atomic slot read by the audio thread and is mirrored into the program bank under the current
 * program. Every change bumps a generation counter and posts a change message, so the audio thread
 * and change listeners pick it up. A program switch copies a bank row into the live slots, then
 * tells the host that every value may have moved.
 */
#include "core/NuvoxAudioProcessor.h"

#include "core/korvaneParameter.h"
#include "editor/NuvoxAudioProcessorEditor.h"

#include <cmath>

// Fixes stereo buses by default; isBusesLayoutSupported also accepts a mono input.
NuvoxAudioProcessor::NuvoxAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      programBank (std::make_unique<myPrograms>())
{
    // The live values start as program 0's bank row, matching currentProgram's initial 0.
    for (int i = 0; i < korvane::numParameters; ++i)
        liveParameters[(size_t) i].store (programBank->getValue (0, i), std::memory_order_relaxed);

    // addParameter takes ownership of each parameter object, so the host sees them in index order
    // 0..84.
    for (int i = 0; i < korvane::numParameters; ++i)
        addParameter (new korvaneParameter (*this, i));

    // Each instance moves differently unless a renderer seeds it.
    setRandomSeed ((uint64_t) juce::Time::getHighResolutionTicks() ^ (uint64_t) reinterpret_cast<uintptr_t> (this));
    // Sets the stages up at the default 44100 Hz with 512-sample blocks, ahead of the host's first
    // prepareToPlay.
    prepareStages (sampleRate, 512);
}

NuvoxAudioProcessor::~NuvoxAudioProcessor() = default;

//==============================================================================
float NuvoxAudioProcessor::getParameter (int index)
{
    if (! myPrograms::isValidParameter (index))
        return 0.0f;
    return liveParameters[(size_t) index].load (std::memory_order_relaxed);
}

void NuvoxAudioProcessor::setParameter (int index, float value)
{
    if (! myPrograms::isValidParameter (index))
        return;

    auto& live = liveParameters[(size_t) index];
    // An unchanged value returns early, so repeated writes neither bump the generation nor send
    // change messages.
    if (live.load (std::memory_order_relaxed) == value)
        return;

    live.store (value, std::memory_order_relaxed);
    // Writing into the current program's row keeps the edit with that program when the host
    // switches away and back.
    programBank->setValue (currentProgram.load (std::memory_order_relaxed), index, value);
    parametersChanged();
}

bool NuvoxAudioProcessor::namesParametersPlainly() const noexcept
{
    // The VST2 and Audio Unit interfaces show every parameter as "parameter";
    // the other formats get short readable names to tell the lanes apart.
    return wrapperType == wrapperType_VST || wrapperType == wrapperType_AudioUnit;
}

bool NuvoxAudioProcessor::hostMirrorsEachParameter() const noexcept
{
    // VST3 and LV2 hosts keep a copy of every parameter's value, which they show
    // and automate from; VST2 hosts read the values again on a display update.
    return wrapperType == wrapperType_VST3 || wrapperType == wrapperType_LV2;
}

const juce::String NuvoxAudioProcessor::getParameterName (int index)
{
    if (! myPrograms::isValidParameter (index))
        return {};
    if (namesParametersPlainly())
        return "parameter";
    return korvane::parameterTable()[(size_t) index].shortName;
}

const juce::String NuvoxAudioProcessor::getParameterText (int index)
{
    if (! myPrograms::isValidParameter (index))
        return {};
    return korvaneParameter::formatValue (getParameter (index));
}

float NuvoxAudioProcessor::getParameterDefaultValue (int index)
{
    // Audio Unit hosts get 0 for every default; the other formats get program 0's factory value.
    if (! myPrograms::isValidParameter (index) || wrapperType == wrapperType_AudioUnit)
        return 0.0f;
    return korvane::factoryPrograms()[0].values[(size_t) index];
}

void NuvoxAudioProcessor::setParameterNotifyingHost (int index, float value)
{
    if (myPrograms::isValidParameter (index))
        getParameters()[index]->setValueNotifyingHost (value);
}

void NuvoxAudioProcessor::parametersChanged()
{
    // Release order pairs with the acquire load in getParameterGeneration, so a reader that sees
    // the new count also sees the values stored before it.
    parameterGeneration.fetch_add (1, std::memory_order_release);
    sendChangeMessage();
}

void NuvoxAudioProcessor::valuesReplaced()
{
    parametersChanged();

    // Every value may have changed without the host's doing: tell it each one
    // where it keeps its own copy, and that the program may have changed.
    if (hostMirrorsEachParameter())
        for (int i = 0; i < korvane::numParameters; ++i)
            sendParamChangeMessageToListeners (i, getParameter (i));
    updateHostDisplay (ChangeDetails().withProgramChanged (true));
}

//==============================================================================
int NuvoxAudioProcessor::getCurrentProgram()
{
    // Copies the live values back into the bank row first, so a host that reads or saves the
    // current program gets what is heard.
    const int program = currentProgram.load (std::memory_order_relaxed);
    for (int i = 0; i < korvane::numParameters; ++i)
        programBank->setValue (program, i, liveParameters[(size_t) i].load (std::memory_order_relaxed));
    return program;
}

void NuvoxAudioProcessor::setCurrentProgram (int program)
{
    // An index outside 0..10 leaves both the values and the current program unchanged.
    if (! myPrograms::isValidProgram (program))
        return;

    for (int i = 0; i < korvane::numParameters; ++i)
        liveParameters[(size_t) i].store (programBank->getValue (program, i), std::memory_order_relaxed);

    currentProgram.store (program, std::memory_order_relaxed);
    valuesReplaced();
}

const juce::String NuvoxAudioProcessor::getProgramName (int program)
{
    return programBank->getProgramName (program);
}

void NuvoxAudioProcessor::changeProgramName (int program, const juce::String& newName)
{
    programBank->setProgramName (program, newName);
}

//==============================================================================
bool NuvoxAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto in = layouts.getMainInputChannelSet();
    // Output must be stereo; the input may be mono or stereo, and any other layout is refused.
    return layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo()
        && (in == juce::AudioChannelSet::mono() || in == juce::AudioChannelSet::stereo());
}

void NuvoxAudioProcessor::setRandomSeed (uint64_t seed)
{
    random.setSeed (seed);
}

void NuvoxAudioProcessor::setLimiterLaw (float value)
{
    // NaN and infinities are dropped, and an equal value returns without telling the host.
    if (! std::isfinite (value) || value == limiterLaw.load (std::memory_order_relaxed))
        return;

    limiterLaw.store (value, std::memory_order_relaxed);
    // The law is saved with the state: let the host know the project changed.
    updateHostDisplay (ChangeDetails().withNonParameterStateChanged (true));
}

float NuvoxAudioProcessor::getLimiterLaw() const
{
    return limiterLaw.load (std::memory_order_relaxed);
}

juce::AudioProcessorEditor* NuvoxAudioProcessor::createEditor()
{
    return new NuvoxAudioProcessorEditor (this);
}
