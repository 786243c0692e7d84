// Parameter, program and state changes from other threads while the audio
// thread runs, and meters read meanwhile: nothing is shared but atomics (a
// thread sanitizer build of this test finds no data race).

#include "EngineFixture.h"

#include <thread>

using namespace korvane;

TEST (EngineThreads, ChangesFromOtherThreadsReachTheAudioThreadSafely)
{
    auto processor = makePreparedProcessor (44100.0, 256);
    setEverythingOn (*processor);
    const auto state = saveState (*processor);
    std::atomic<bool> running { true };

    std::thread automation ([&]
    {
        juce::Random random (3);
        for (int i = 0; running; ++i)
        {
            processor->setParameter (random.nextInt (numParameters), random.nextFloat());
            if (i % 50 == 0)
                processor->setCurrentProgram (random.nextInt (numPrograms));
            if (i % 70 == 0)
                restoreState (*processor, state);
            processor->setLimiterLaw (i % 2 == 0 ? 0.4f : 0.8f);
            std::this_thread::yield();
        }
    });

    std::thread meters ([&]
    {
        double sum = 0.0;
        while (running)
        {
            for (int k = 0; k < numBands; ++k)
                sum += processor->bandPower[(size_t) k].load (std::memory_order_relaxed)
                       + processor->bandLimiterGain[(size_t) k].load (std::memory_order_relaxed)
                       + (processor->bandClip[(size_t) k].load (std::memory_order_relaxed) ? 1.0 : 0.0);
            sum += processor->spectrumOutput[5].load (std::memory_order_relaxed);
            std::this_thread::yield();
        }
        EXPECT_FALSE (std::isnan (sum));
    });

    const auto input = musicLike (256, 44100.0, 0.5f);
    juce::MidiBuffer midi;
    bool finite = true;
    for (int b = 0; b < 400; ++b)
    {
        auto buffer = input;
        processor->processBlock (buffer, midi);
        finite = finite && allFinite (buffer);
    }
    running = false;
    automation.join();
    meters.join();
    EXPECT_TRUE (finite);
}
