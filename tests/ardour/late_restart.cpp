// Preloaded into ardour7-lua by scripts/ardour-test.sh: holds back every
// restartComponent request that reaches Ardour 7.3's VST3 host from a thread
// other than the main one (JUCE's message thread) by 100 ms, so that the
// host has taken the processor's own value reports before it re-reads every
// value from the edit controller. The plug-in must hold up under that order.
#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

namespace
{
    const pthread_t mainThread = pthread_self();
}

// Steinberg::VST3PI::restartComponent (int) of Ardour 7.3's libardour.
extern "C" int _ZN9Steinberg6VST3PI16restartComponentEi (void* host, int flags)
{
    using Function = int (*) (void*, int);
    static const auto ardours = (Function) dlsym (RTLD_NEXT, "_ZN9Steinberg6VST3PI16restartComponentEi");
    if (! pthread_equal (pthread_self(), mainThread))
        usleep (100000);
    return ardours (host, flags);
}
