/*
 * Defines the 85 host parameters in index order. Each has an identifier, a short name, the factory
 * value every factory program starts from, and a description of how the value is read.
 * findParameter() turns an identifier back into its index. Switches read two ways. The four block
 * bypasses (58, 66, 78, 81) run their block only below 0.5, so their factory value of 1.0 leaves
 * those blocks off, and no factory program overrides them. The other switches are on when not 0
 * (the band limiters: above 0).
 */
#include "core/ParameterTable.h"

#include <cstring>

namespace korvane
{

// Built on the first call as a function-local static and returned by reference for the life of the
// program. The array position is the parameter index used by the processor's live values, the
// program bank and the factory programs' column list. Inserting or reordering an entry therefore
// shifts every later index.
const std::array<ParameterSpec, numParameters>& parameterTable()
{
    // By index: 0..10 band intensities, 11..21 band limiter switches, 22..32 band output gains,
    // 33..47 gains, switches and curve choice for the whole processor, 48..57 compressor and gate,
    // 58..62 limiter block, 63..66 dither, 67..78 multiband, 80..82 bass enhancer, 84 multiband
    // position; 37, 54, 79 and 83 do nothing. Readings of the descriptions: outputGain 0.25 gives
    // 4 x 0.25 = 1, unity; bandLimiterRelease 0.5 gives 25 ms, and 0.1 or less gives 5 ms;
    // stereoSynthAngle 1.0 gives 45 degrees; a letter value of 0.3 selects D.
    static const std::array<ParameterSpec, numParameters> table {{
        { "bandIntensity0", "B00 Intensity", 0.0f, "share of band 0's enhanced signal (x masterIntensity)" },
        { "bandIntensity1", "B01 Intensity", 0.0f, "share of band 1's enhanced signal (x masterIntensity)" },
        { "bandIntensity2", "B02 Intensity", 0.0f, "share of band 2's enhanced signal (x masterIntensity)" },
        { "bandIntensity3", "B03 Intensity", 0.0f, "share of band 3's enhanced signal (x masterIntensity)" },
        { "bandIntensity4", "B04 Intensity", 0.0f, "share of band 4's enhanced signal (x masterIntensity)" },
        { "bandIntensity5", "B05 Intensity", 0.0f, "share of band 5's enhanced signal (x masterIntensity)" },
        { "bandIntensity6", "B06 Intensity", 0.0f, "share of band 6's enhanced signal (x masterIntensity)" },
        { "bandIntensity7", "B07 Intensity", 0.0f, "share of band 7's enhanced signal (x masterIntensity)" },
        { "bandIntensity8", "B08 Intensity", 0.0f, "share of band 8's enhanced signal (x masterIntensity)" },
        { "bandIntensity9", "B09 Intensity", 0.0f, "share of band 9's enhanced signal (x masterIntensity)" },
        { "bandIntensity10", "B10 Intensity", 0.0f, "share of band 10's enhanced signal (x masterIntensity)" },
        { "bandLimiterOn0", "B00 Limiter", 0.0f, "band 0 limiter: on above 0" },
        { "bandLimiterOn1", "B01 Limiter", 0.0f, "band 1 limiter: on above 0" },
        { "bandLimiterOn2", "B02 Limiter", 0.0f, "band 2 limiter: on above 0" },
        { "bandLimiterOn3", "B03 Limiter", 0.0f, "band 3 limiter: on above 0" },
        { "bandLimiterOn4", "B04 Limiter", 0.0f, "band 4 limiter: on above 0" },
        { "bandLimiterOn5", "B05 Limiter", 0.0f, "band 5 limiter: on above 0" },
        { "bandLimiterOn6", "B06 Limiter", 0.0f, "band 6 limiter: on above 0" },
        { "bandLimiterOn7", "B07 Limiter", 0.0f, "band 7 limiter: on above 0" },
        { "bandLimiterOn8", "B08 Limiter", 0.0f, "band 8 limiter: on above 0" },
        { "bandLimiterOn9", "B09 Limiter", 0.0f, "band 9 limiter: on above 0" },
        { "bandLimiterOn10", "B10 Limiter", 0.0f, "band 10 limiter: on above 0" },
        { "bandOutputGain0", "B00 Out Gain", 0.5f, "band 0 output gain, 2 x value" },
        { "bandOutputGain1", "B01 Out Gain", 0.5f, "band 1 output gain, 2 x value" },
        { "bandOutputGain2", "B02 Out Gain", 0.5f, "band 2 output gain, 2 x value" },
        { "bandOutputGain3", "B03 Out Gain", 0.5f, "band 3 output gain, 2 x value" },
        { "bandOutputGain4", "B04 Out Gain", 0.5f, "band 4 output gain, 2 x value" },
        { "bandOutputGain5", "B05 Out Gain", 0.5f, "band 5 output gain, 2 x value" },
        { "bandOutputGain6", "B06 Out Gain", 0.5f, "band 6 output gain, 2 x value" },
        { "bandOutputGain7", "B07 Out Gain", 0.5f, "band 7 output gain, 2 x value" },
        { "bandOutputGain8", "B08 Out Gain", 0.5f, "band 8 output gain, 2 x value" },
        { "bandOutputGain9", "B09 Out Gain", 0.5f, "band 9 output gain, 2 x value" },
        { "bandOutputGain10", "B10 Out Gain", 0.5f, "band 10 output gain, 2 x value" },
        { "inputGain", "Input Gain", 0.25f, "input gain, 4 x value" },
        { "outputGain", "Output Gain", 0.25f, "output gain, 4 x value" },
        { "masterIntensity", "Master Intens", 0.0f, "scales every band intensity" },
        { "outputLimiterOn", "Out Limiter", 0.0f, "output limiter and clip guards: on when not 0" },
        { "reserved37", "Reserved 37", 0.5f, "nothing" },
        { "bandLimiterRelease", "Band Release", 0.5f, "band limiter release, 50 ms x max(0.1, value)" },
        { "modulationOn", "Mod On", 0.0f, "random band modulation: on when not 0" },
        { "modulationDepth", "Mod Depth", 0.25f, "random band modulation depth" },
        { "rightDelayOn", "Right Delay", 0.0f, "right output 10 samples late: on when not 0" },
        { "stereoSynthOn", "Synth On", 0.0f, "stereo synthesis: on when not 0" },
        { "stereoSynthAngle", "Synth Angle", 0.5f, "stereo synthesis angle, (value - 0.5) x 90 degrees" },
        { "stereoSynthMix", "Synth Mix", 0.1f, "share of the synthesised stereo signal" },
        { "internalProgramLetter", "Curve Letter", 0.0f, "internal band curve letter A..H (10 x value)" },
        { "internalProgramNumber", "Curve Number", 0.0f, "internal band curve number 1..8 (10 x value)" },
        { "modulationStyle", "Mod Style", 0.0f, "modulation style: 0, 0.5, 1 or other" },
        { "compAttack", "Comp Attack", 0.18f, "compressor attack" },
        { "compRelease", "Comp Release", 0.55f, "compressor release" },
        { "compRatio", "Comp Ratio", 0.4f, "compressor ratio" },
        { "compThreshold", "Comp Thresh", 1.0f, "compressor threshold" },
        { "compOutput", "Comp Output", 0.5f, "compressor output gain" },
        { "compMix", "Comp Mix", 1.0f, "compressor dry/wet mix" },
        { "reserved54", "Reserved 54", 0.0f, "nothing" },
        { "gateThreshold", "Gate Thresh", 0.0f, "gate threshold" },
        { "gateAttack", "Gate Attack", 0.1f, "gate attack" },
        { "gateRelease", "Gate Release", 0.5f, "gate release" },
        { "limiterBypass", "Lim Bypass", 1.0f, "limiter block: runs below 0.5" },
        { "limiterThreshold", "Lim Thresh", 1.0f, "limiter block threshold" },
        { "limiterRelease", "Lim Release", 0.25f, "limiter block release" },
        { "limiterAttack", "Lim Attack", 0.5f, "limiter block attack" },
        { "limiterOutput", "Lim Output", 0.5f, "limiter block ceiling" },
        { "ditherOffset", "Dith Offset", 0.5f, "dither rounding offset" },
        { "ditherWordLength", "Dith Bits", 0.5f, "dither word length" },
        { "ditherType", "Dith Type", 0.15f, "dither type" },
        { "ditherBypass", "Dith Bypass", 1.0f, "dither block: runs below 0.5" },
        { "mbLowDrive", "MB Low Drive", 0.54f, "multiband low band drive" },
        { "mbMidDrive", "MB Mid Drive", 0.4f, "multiband mid band drive" },
        { "mbHighDrive", "MB High Drive", 0.6f, "multiband high band drive" },
        { "mbAttack", "MB Attack", 0.22f, "multiband attack" },
        { "mbRelease", "MB Release", 0.6f, "multiband release" },
        { "mbMix", "MB Mix", 1.0f, "multiband dry/wet mix" },
        { "mbLowGain", "MB Low Gain", 0.5f, "multiband low band gain" },
        { "mbMidGain", "MB Mid Gain", 0.5f, "multiband mid band gain" },
        { "mbHighGain", "MB High Gain", 0.5f, "multiband high band gain" },
        { "mbLowCrossover", "MB Low Xover", 0.204f, "multiband low crossover" },
        { "mbHighCrossover", "MB High Xover", 0.88f, "multiband high crossover" },
        { "mbBypass", "MB Bypass", 1.0f, "multiband block: runs below 0.5" },
        { "reserved79", "Reserved 79", 0.0f, "nothing" },
        { "bassAmount", "Bass Amount", 0.5f, "bass enhancer amount" },
        { "bassBypass", "Bass Bypass", 1.0f, "bass enhancer: runs below 0.5" },
        { "bassMode", "Bass Mode", 0.0f, "bass enhancer mode 0..3 (10 x value)" },
        { "reserved83", "Reserved 83", 0.0f, "nothing" },
        { "mbBeforeSplit", "MB Position", 0.0f, "multiband block before the band split above 0.5, after it below 0.5" },
    }};
    return table;
}

// Linear search with strcmp, so the match is exact and case-sensitive, id must be a NUL-terminated
// string, and the first matching entry wins.
int findParameter (const char* id)
{
    const auto& table = parameterTable();
    // Each lookup walks up to all 85 entries.
    for (int i = 0; i < numParameters; ++i)
        if (std::strcmp (table[(size_t) i].id, id) == 0)
            return i;
    // An unknown identifier gives -1, which a caller has to check before using the result as an
    // index.
    return -1;
}

} // namespace korvane
