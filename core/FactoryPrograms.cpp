/*
 * Builds the eleven shipped programs once. Each of the nine voiced programs starts from every
 * parameter's factory value in the parameter table, then takes its own band intensities, band
 * output gains and twelve further values from the tables here. The last two slots copy program 0
 * with neutral intensities. factoryPrograms() holds the result, and findFactoryProgram() searches
 * it by name.
 */
#include "core/FactoryPrograms.h"

namespace korvane
{
namespace
{
    constexpr int numVoicedPrograms = 9; // programs 0..8 carry sound settings; 9 and 10 are user slots

    const char* const voicedNames[numVoicedPrograms] = {
        "General 1", "General 2", "General 3", "MTSgeneral", "SweetVocals",
        "SmoothBass", "MidWide", "AcousticG1", "NiceMaster1"
    };

    // Band intensities as k / 132, band 0 first.
    const int intensitySteps[numVoicedPrograms][numBands] = {
        { 74, 74, 93, 103, 103, 103, 102, 101, 95, 81, 80 },
        { 15, 49, 83, 117, 118, 119, 117, 117, 86, 85, 65 },
        { 34, 46, 81, 123, 132, 132, 132, 130, 124, 105, 62 },
        { 50, 66, 81, 101, 106, 106, 95, 113, 82, 67, 66 },
        { 53, 66, 88, 119, 75, 74, 123, 116, 112, 98, 57 },
        { 34, 34, 79, 110, 93, 65, 66, 66, 93, 93, 65 },
        { 50, 61, 94, 109, 113, 114, 113, 108, 81, 103, 90 },
        { 9, 9, 88, 130, 131, 128, 95, 66, 94, 121, 95 },
        { 52, 51, 60, 115, 126, 126, 115, 86, 106, 81, 82 },
    };

    // Band output gains as k / 52; 26 is unity (0.5).
    const int outputGainSteps[numVoicedPrograms][numBands] = {
        { 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26 },
        { 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26 },
        { 26, 26, 28, 32, 26, 26, 26, 26, 26, 28, 26 },
        { 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26 },
        { 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26 },
        { 9, 14, 27, 28, 26, 26, 26, 26, 23, 27, 26 },
        { 10, 20, 26, 27, 26, 26, 28, 26, 26, 26, 20 },
        { 8, 16, 33, 31, 27, 21, 26, 23, 26, 28, 26 },
        { 10, 20, 26, 27, 26, 26, 29, 25, 26, 25, 10 },
    };

    // The remaining parameters that differ between programs.
    const int perProgramColumns[] = { 13, 14, 15, 17, 35, 36, 39, 40, 42, 43, 45, 46 };
    // Evaluates to 12. Each row of perProgramValues needs this many entries, in the order of
    // perProgramColumns. Those columns are parameter-table indices: 13 is bandLimiterOn2, 35
    // masterIntensity, 36 outputLimiterOn, and 45 and 46 the curve letter and number.
    constexpr int numColumns = (int) (sizeof (perProgramColumns) / sizeof (perProgramColumns[0]));

    const float perProgramValues[numVoicedPrograms][numColumns] = {
        { 0, 0, 0, 0, 0.848f, 0, 0, 0.25f,  0, 0.5f, 0.7f, 0 },
        { 1, 1, 1, 0, 0.9f,   0, 0, 0.25f,  0, 0.5f, 0,    0 },
        { 1, 1, 0, 0, 0.7f,   0, 0, 0.25f,  0, 0.5f, 0.6f, 0.1f },
        { 0, 0, 0, 0, 0.948f, 0, 1, 0.282f, 1, 0.4f, 0.7f, 0.3f },
        { 0, 0, 0, 0, 0.804f, 0, 0, 0.25f,  0, 0.5f, 0,    0.7f },
        { 1, 1, 1, 0, 0.704f, 0, 0, 0.25f,  0, 0.5f, 0.2f, 0.6f },
        { 1, 1, 1, 1, 0.596f, 1, 0, 0.25f,  0, 0.5f, 0.3f, 0.1f },
        { 1, 1, 1, 0, 1,      0, 0, 0.25f,  0, 0.5f, 0.7f, 0.5f },
        { 1, 1, 1, 1, 0.904f, 1, 0, 0.25f,  0, 0.5f, 0.5f, 0 },
    };

    FactoryProgram makeVoicedProgram (int p)
    {
        FactoryProgram program;
        program.name = voicedNames[p];

        // Starting from the factory values leaves every parameter not overridden below at its
        // factory value, the compressor, limiter, dither, multiband and bass settings among them.
        const auto& table = parameterTable();
        for (int i = 0; i < numParameters; ++i)
            program.values[(size_t) i] = table[(size_t) i].factoryValue;

        for (int band = 0; band < numBands; ++band)
        {
            // Example: step 74 gives 74 / 132 ≈ 0.561. Gain step 26 gives 0.5, which the band
            // output gain doubles to unity.
            program.values[(size_t) (param::bandIntensity0 + band)] = (float) intensitySteps[p][band] / 132.0f;
            program.values[(size_t) (param::bandOutputGain0 + band)] = (float) outputGainSteps[p][band] / 52.0f;
        }

        for (int c = 0; c < numColumns; ++c)
            program.values[(size_t) perProgramColumns[c]] = perProgramValues[p][c];

        return program;
    }

    // The two user slots: program 0 with neutral intensities and letter A.
    FactoryProgram makeUserProgram (const FactoryProgram& first, int number)
    {
        // Named "user10" and "user11" after their one-based slot numbers; every value not reset
        // below stays as in program 0.
        FactoryProgram program { "user" + std::to_string (number), first.values };

        for (int band = 0; band < numBands; ++band)
            program.values[(size_t) (param::bandIntensity0 + band)] = 0.5f;

        program.values[(size_t) param::masterIntensity] = 0.5f;
        // Program 0's letter value 0.7 selects H; 0 selects A.
        program.values[(size_t) param::internalProgramLetter] = 0.0f;
        return program;
    }

    std::array<FactoryProgram, numPrograms> buildFactoryPrograms()
    {
        std::array<FactoryProgram, numPrograms> programs;

        for (int p = 0; p < numVoicedPrograms; ++p)
            programs[(size_t) p] = makeVoicedProgram (p);

        programs[9] = makeUserProgram (programs[0], 10);
        programs[10] = makeUserProgram (programs[0], 11);
        return programs;
    }
}

const std::array<FactoryProgram, numPrograms>& factoryPrograms()
{
    // A function-local static: built on the first call, initialised once even with several
    // threads, and kept for the life of the program.
    static const auto programs = buildFactoryPrograms();
    return programs;
}

int findFactoryProgram (const std::string& name)
{
    const auto& programs = factoryPrograms();
    // Exact, case-sensitive comparison, and the first matching slot wins.
    for (int p = 0; p < numPrograms; ++p)
        if (programs[(size_t) p].name == name)
            return p;
    return -1;
}

} // namespace korvane
