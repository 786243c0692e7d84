// processBlock allocates nothing: every allocation in this test binary is
// counted while the counting thread is inside the measured code.

#include "EngineFixture.h"

#include <atomic>
#include <cstdlib>
#include <new>

using namespace korvane;

namespace
{
    thread_local bool countingHere = false;
    std::atomic<long> allocationsCounted { 0 };

    void noteAllocation() noexcept
    {
        if (countingHere)
            allocationsCounted.fetch_add (1, std::memory_order_relaxed);
    }

    /** Counts the allocations this thread makes while it lives. */
    struct allocationCount
    {
        allocationCount()
        {
            allocationsCounted = 0;
            countingHere = true;
        }
        ~allocationCount() { countingHere = false; }

        long made() const { return allocationsCounted.load(); }
    };
}

#if defined(KORVANE_SANITIZED)
// Sanitizers bring their own allocator, which reports every allocation
// (operator new included) to a hook.
#include <sanitizer/allocator_interface.h>

namespace
{
    void onAllocation (const volatile void*, std::size_t) { noteAllocation(); }
    void onFree (const volatile void*) {}
    const int allocationHooks = __sanitizer_install_malloc_and_free_hooks (onAllocation, onFree); // both, or neither is installed
}
#else
// The global allocation functions, replaced for the whole binary.
void* operator new (std::size_t size)
{
    noteAllocation();
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* operator new (std::size_t size, std::align_val_t alignment)
{
    noteAllocation();
    const auto align = static_cast<std::size_t> (alignment);
    if (void* p = std::aligned_alloc (align, (size + align - 1) / align * align))
        return p;
    throw std::bad_alloc();
}

void operator delete (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }

// The C allocator too (the class library's heap blocks use it), forwarded to
// the C library's own entry points.
extern "C"
{
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);

    void* malloc (std::size_t size)
    {
        noteAllocation();
        return __libc_malloc (size);
    }

    void* calloc (std::size_t count, std::size_t size)
    {
        noteAllocation();
        return __libc_calloc (count, size);
    }

    void* realloc (void* p, std::size_t size)
    {
        noteAllocation();
        return __libc_realloc (p, size);
    }
}
#endif

TEST (EngineRealtime, TheCountSeesAllocations)
{
    allocationCount count;
    auto* vector = new std::vector<float> (100);
    void* block = std::malloc (64);
    EXPECT_GE (count.made(), 2);
    std::free (block);
    delete vector;
}

TEST (EngineRealtime, ProcessBlockNeverAllocates)
{
    struct Case
    {
        const char* what;
        bool monoInput;
        int announced;
        std::vector<int> blocks;   // sizes passed, in turn
    };
    const Case cases[] = {
        { "stereo, announced size", false, 512, { 512, 512, 512 } },
        { "stereo, odd sizes", false, 512, { 1, 17, 300, 512, 0 } },
        { "stereo, larger than announced", false, 256, { 1000, 4096 } },
        { "mono input", true, 512, { 512, 100, 2000 } },
    };

    for (const auto& c : cases)
    {
        auto processor = makeProcessor();
        if (c.monoInput)
        {
            ASSERT_TRUE (processor->setBusesLayout ({ { juce::AudioChannelSet::mono() }, { juce::AudioChannelSet::stereo() } }));
        }
        processor->prepareToPlay (44100.0, c.announced);
        setEverythingOn (*processor);

        juce::AudioBuffer<float> buffer (2, 4096);
        juce::MidiBuffer midi;
        const auto music = musicLike (4096, 44100.0, 0.9f);

        // Each round changes settings between blocks (so the audio thread takes
        // them up) and switches the three-band compressor ahead of the split and back.
        const std::vector<parameterSetting> rounds[] = {
            {},
            { { param::mbBeforeSplit, 1.0f }, { param::compThreshold, 0.3f }, { param::internalProgramLetter, 0.6f } },
            { { param::mbBeforeSplit, 0.0f }, { param::modulationStyle, 0.25f }, { param::bassMode, 0.3f } },
        };
        for (int round = 0; round < 3; ++round)
        {
            applySettings (*processor, rounds[round]);
            processor->setLimiterLaw (round == 1 ? 0.8f : 0.4f);
            for (const int size : c.blocks)
            {
                buffer.setSize (2, size, false, false, true);
                for (int ch = 0; ch < 2; ++ch)
                    buffer.copyFrom (ch, 0, music, ch, 0, size);

                allocationCount count;
                processor->processBlock (buffer, midi);
                ASSERT_EQ (count.made(), 0) << c.what << ", round " << round << ", block of " << size;
            }
        }

        processor->processingEnabled = false;
        allocationCount count;
        processor->processBlock (buffer, midi);
        EXPECT_EQ (count.made(), 0) << c.what << ", processing off";
    }
}
