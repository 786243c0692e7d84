// korvane's answers to bad input: one clear message on stderr naming what is at
// fault, the right exit code, and no output file (not even a temporary one).

#include "app/CliRun.h"
#include "app/HandMadeFiles.h"

namespace
{
    // Replaces the whole file with the given bytes, so damaged files can be built byte by byte.
    void write (const juce::File& file, const juce::MemoryBlock& bytes)
    {
        file.replaceWithData (bytes.getData(), bytes.getSize());
    }

    // Reads a file's raw bytes; the parameterised test uses it to show that in.wav is not changed
    // by a failing run.
    juce::MemoryBlock bytesOf (const juce::File& file)
    {
        juce::MemoryBlock data;
        file.loadFileAsData (data);
        return data;
    }

    /** Audio files whose headers claim what cannot be: each once crashed,
        hung or misled the renderer. */
    void makeDamagedAudio (const TestFolder& folder)
    {
        // Sample data before the format, as JUCE's AIFF reader then trusts the format's frame count.
        auto surround = wavFormat (255, 44100, 16, 0xfffe);
        // Gives the format body 40 bytes, any bytes added being zero.
        surround.body.setSize (40, true); // an extensible format chunk, its speaker mask empty
        // Two format chunks, the first claiming 255 channels and the second stereo; the matching
        // case expects the 255 channels to be the ones reported.
        write (folder["twoformats.wav"], containerFile ("RIFF", "WAVE", { surround, wavFormat (2, 44100, 16), { "data", pcm16 (300, 2) } }));
        // The sound chunk comes before the common chunk, and the common chunk claims 0-bit
        // samples.
        write (folder["zerobits.aiff"], containerFile ("FORM", "AIFF", { aiffSound (pcm16 (100, 1, true)), aiffCommon (1, 100, 0, 44100) }));
        write (folder["hugebits.aiff"], containerFile ("FORM", "AIFF", { aiffSound (pcm16 (100, 2, true)), aiffCommon (2, 100, 30000, 44100) }));
        // The header claims 12-bit samples while the data holds 16-bit ones.
        write (folder["bits12.wav"], containerFile ("RIFF", "WAVE", { wavFormat (1, 44100, 12), { "data", pcm16 (300, 1) } }));
        write (folder["rate1.wav"], containerFile ("RIFF", "WAVE", { wavFormat (2, 1, 16), { "data", pcm16 (300, 2) } }));
        // 2100000000 Hz must be reported as given, so the rate has to survive as a whole number
        // into the message.
        write (folder["rate2g.wav"], containerFile ("RIFF", "WAVE", { wavFormat (2, 2100000000, 16), { "data", pcm16 (300, 2) } }));
        // A format chunk and nothing else, so there is no 'data' chunk to find.
        write (folder["nodata.wav"], containerFile ("RIFF", "WAVE", { wavFormat (2, 44100, 16) }));

        // Nine 32-bit fields make a 36-byte body; field 7 alone is set to 0x7fffffff.
        juce::MemoryOutputStream sampler; // a 'smpl' chunk whose size and loop count run far past the file
        for (int field = 0; field < 9; ++field)
            sampler.writeInt (field == 7 ? 0x7fffffff : 0);
        // The chunk claims 0x7ffffff0 = 2147483632 bytes, the figure the expected message quotes.
        // Byte 36 there is where this chunk starts: 12 bytes of RIFF header plus a format chunk of
        // 8 + 16 bytes.
        write (folder["smpl.wav"], containerFile ("RIFF", "WAVE", { wavFormat (2, 44100, 16), { "smpl", sampler.getMemoryBlock(), 0x7ffffff0u },
                                                                    { "data", pcm16 (300, 2) } }));

        // Headers that count 1000 frames over data of 400.
        write (folder["short.wav"], containerFile ("RIFF", "WAVE", { wavFormat (2, 44100, 16), { "data", pcm16 (400, 2), 4000u } }));
        // In the next write, 4000 claimed bytes are 1000 frames × 2 channels × 2 bytes, while 400
        // frames fill only 1600.
        auto sound = aiffSound (pcm16 (400, 2, true));
        // The sound chunk's claimed size counts 8 bytes ahead of its samples plus 4000 bytes of
        // samples, 1000 stereo 16-bit frames.
        sound.claimedSize = 8 + 4000;
        write (folder["short.aiff"], containerFile ("FORM", "AIFF", { aiffCommon (2, 1000, 16, 44100), sound }));

        // A whole FLAC file of 20000 frames is written first, so that its header counts all of
        // them.
        writeAudio (folder["short.flac"], testSignal (2, 20000, 44100.0), 44100.0, 16);
        const auto flac = bytesOf (folder["short.flac"]);
        // Keeping the first half of the bytes leaves a header that still says 20000 frames; the
        // case's message stops before the held count, as a cut in bytes falls at no exact frame.
        write (folder["short.flac"], juce::MemoryBlock (flac.getData(), flac.getSize() / 2));
    }

    /** The files every case may refer to as {in}, {notaudio}, {folder}, ... */
    void makeInputs (const TestFolder& folder)
    {
        // Four thousand stereo frames, the input most cases render.
        writeAudio (folder["in.wav"], testSignal (2, 4000, 44100.0), 44100.0);
        writeAudio (folder["in2.wav"], testSignal (2, 4000, 44100.0), 44100.0);
        folder["notaudio.wav"].replaceWithText ("this is not a sound file\n");
        folder["folder"].createDirectory();
        // A folder whose name ends in .wav, so the output check cannot go by the extension.
        folder["folder.wav"].createDirectory();
        // Shares its file name with in.wav, so rendering both into one --out-dir would write one
        // name twice; writeAudio makes the sub folder first.
        writeAudio (folder["sub/in.wav"], testSignal (1, 3000, 44100.0), 44100.0);
        folder["plainfile"].replaceWithText ("a file, not a folder\n");
        // The attribute's quote never closes, so the text ends inside the element.
        folder["broken.xml"].replaceWithText ("<MYPLUGINSETTINGS pg_floats00=\"0.5></MYPLUGINSETTINGS>");
        // Well-formed XML whose root element is not <MYPLUGINSETTINGS>.
        folder["other.xml"].replaceWithText ("<OTHERSETTINGS/>");
        // A file of zero bytes.
        folder["empty.state"].create();
        // The start tag is cut off before its closing bracket.
        folder["cutshort.xml"].replaceWithText ("<MYPLUGINSETTINGS uiWidth=\"1200\" pg_floats00=\"0.5\"");
        // Byte 0xff can never occur in UTF-8 text, and the length of 4 keeps it in the file.
        folder["badutf8.xml"].replaceWithData ("<T>\xff", 4);
        // No format chunk, and samples that JUCE's FLAC reader takes for a
        // stream of its own (found by fuzzing: korvane divided by zero).
        static const char flacInside[] =
            "\x52\x49\x46\x46\x00\x00\x00\x00\x57\x41\x56\x45\x64\x61\x74\x61\x00\x00\x00\x00\x00\x66\x4c\x61"
            "\x43\x00\x00\x00\x22\x10\x00\xb5\x00\x00\x00\x00\x00\x00\x00\x0b\xb8\x01\x70\x00\x00\x00\x00\x00"
            "\x00\x00\x00\x00\x09\x00\x00\x00\x00\x32\x00\x00\x00\x60\x60\x00\x00\x00\x00\x00\x60\x60\x00\x00"
            "\x00\x3c\xff\x63\x00\x00\x00\x20\xe4\xed\x84\x00\x20\x6c\x69\x00\x00\x00\x41\x49\xc9\x55\x5c\x63"
            "\x6a\xb4\xbb\xc2\xc9\x00\x00\x00\x32\x00\x00\x00\xff\xff\xff\x46\x7f\xad\xb4\x01\x00\x60\x60\x00"
            "\x00\x00\x3a\x55\x5c\x63\x6a\x71\x78\x7f\x86\xad\xb4\x8a\x91\x98\x9f\xa6\xad\x7f\x86\xad\xb4\xbb"
            "\xc2\xc9\xc2\xc9\x55\x5c\x63\xb4\xbb\xc2\xc9";
        // sizeof counts the null that ends the string literal, so subtracting one writes only the
        // listed bytes.
        folder["flacinside.wav"].replaceWithData (flacInside, sizeof (flacInside) - 1);
        // The byte \xc3 starts a two-byte UTF-8 sequence that the following quote does not
        // complete.
        const char chunk[] = "VC2!\x1f\0\0\0<MYPLUGINSETTINGS pname0=\"A\xc3\"/>";
        // Written with an explicit size, since the chunk holds zero bytes that text would cut
        // short; here the literal's final null is written too.
        folder["badutf8.state"].replaceWithData (chunk, sizeof (chunk));
        // The damaged audio files go into the same folder, so every case can name any of them.
        makeDamagedAudio (folder);
    }

    /** "{name}rest" becomes the path of the folder's file `name`, followed by rest. */
    juce::StringArray expand (const std::vector<const char*>& args, const TestFolder& folder)
    {
        // Each argument is turned from const char* into juce::String. One that starts with "{" is
        // replaced by the folder's file named up to "}", then whatever follows the brace is
        // appended, so "{sub}/in.wav" becomes the sub folder's path plus "/in.wav". "{.}" resolves
        // to the test folder itself. Any other argument passes through unchanged.
        juce::StringArray out;
        for (const juce::String arg : args)
            out.add (arg.startsWith ("{") ? folder[arg.substring (1).upToFirstOccurrenceOf ("}", false, false)].getFullPathName()
                                                + arg.fromFirstOccurrenceOf ("}", false, false)
                                          : arg);
        return out;
    }
}

// One row of the parameterised table below.
struct BadCase
{
    const char* name;
    std::vector<const char*> args;   // {name} stands for a file of the test folder
    // In the table, 2 goes with faults in the arguments themselves and 1 with files or folders
    // that cannot be used.
    int exitCode;
    const char* message;             // part of the message on stderr
};

// Each BadCase runs as its own instance of the test below.
class BadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P (BadInput, OneMessageExitCodeAndNoOutput)
{
    const auto& c = GetParam();
    TestFolder folder;
    // Every case gets all inputs, used or not, so that any {name} in its arguments resolves.
    makeInputs (folder);
    // The names before the run; any output or leftover temporary file would change them.
    const auto before = folder.contents();
    // Kept so that a case aimed at the input, such as outputWouldReplaceInput, can be shown to
    // leave its bytes as they were.
    const auto input = bytesOf (folder["in.wav"]);

    // A 60-second limit rather than the default 300, so a damaged file that hangs the renderer is
    // killed quickly; its exit code 137 then fails the check below.
    const auto run = runCli (expand (c.args, folder), 60);
    EXPECT_EQ (run.exitCode, c.exitCode) << run.stdErr;
    EXPECT_TRUE (run.stdErr.contains (c.message)) << run.stdErr;
    EXPECT_TRUE (run.stdErr.startsWith ("korvane")) << run.stdErr;
    // After the trailing newline is trimmed, stderr must be exactly one line: one message, with no
    // extra lines of context.
    EXPECT_EQ (juce::StringArray::fromLines (run.stdErr.trimEnd()).size(), 1) << run.stdErr;
    // A failing run prints nothing on stdout.
    EXPECT_TRUE (run.stdOut.isEmpty()) << run.stdOut;
    EXPECT_EQ (folder.contents(), before);
    EXPECT_EQ (bytesOf (folder["in.wav"]), input);
}

// The lambda names each instance after its case, so a failure reads as, for example,
// Cases/BadInput.OneMessageExitCodeAndNoOutput/missingInput. Googletest only accepts names of
// letters, digits and underscores, which every case name here keeps to.
INSTANTIATE_TEST_SUITE_P (Cases, BadInput, ::testing::Values (
    BadCase { "missingInput", { "render", "{nothere.wav}", "-o", "{out.wav}" }, 1, "nothere.wav' does not exist" },
    BadCase { "inputIsAFolder", { "render", "{folder}", "-o", "{out.wav}" }, 1, "folder' is a folder" },
    BadCase { "unsupportedInput", { "render", "{notaudio.wav}", "-o", "{out.wav}" }, 1, "notaudio.wav' is not a supported audio file" },
    BadCase { "secondFormatChunkHidesTheFirst", { "render", "{twoformats.wav}", "-o", "{out.wav}" }, 1,
              "twoformats.wav' has 255 channels; only mono and stereo files are processed" },
    BadCase { "aiffWithZeroBitSamples", { "render", "{zerobits.aiff}", "-o", "{out.wav}" }, 1, "zerobits.aiff' has 0-bit samples" },
    BadCase { "aiffWithHugeSamples", { "render", "{hugebits.aiff}", "-o", "{out.wav}" }, 1, "hugebits.aiff' has 30000-bit samples" },
    BadCase { "wavWith12BitSamples", { "render", "{bits12.wav}", "-o", "{out.wav}" }, 1, "bits12.wav' has 12-bit samples" },
    BadCase { "rateOfOneHertz", { "render", "{rate1.wav}", "-o", "{out.wav}" }, 1, "rate1.wav' has a sample rate of 1 Hz" },
    BadCase { "rateOfGigahertz", { "render", "{rate2g.wav}", "-o", "{out.wav}" }, 1, "rate2g.wav' has a sample rate of 2100000000 Hz" },
    BadCase { "wavHoldingAnotherFormatsStream", { "render", "{flacinside.wav}", "-o", "{out.wav}" }, 1,
              "flacinside.wav' is a WAV file with samples korvane cannot read" },
    BadCase { "wavWithoutData", { "render", "{nodata.wav}", "-o", "{out.wav}" }, 1, "nodata.wav' is damaged: it has no 'data' chunk" },
    BadCase { "samplerChunkPastTheEnd", { "render", "{smpl.wav}", "-o", "{out.wav}" }, 1,
              "smpl.wav' is damaged: its 'smpl' chunk at byte 36 claims 2147483632 bytes" },
    BadCase { "wavShorterThanItsHeader", { "render", "{short.wav}", "-o", "{out.wav}" }, 1,
              "short.wav' is damaged: its header says 1000 frames, but the file holds 400 frames (give --accept-truncated" },
    BadCase { "aiffShorterThanItsHeader", { "render", "{short.aiff}", "-o", "{out.wav}" }, 1,
              "short.aiff' is damaged: its header says 1000 frames, but the file holds 400 frames" },
    BadCase { "flacShorterThanItsHeader", { "render", "{short.flac}", "-o", "{out.wav}" }, 1,
              "short.flac' is damaged: its header says 20000 frames, but the file holds" },
    BadCase { "unknownProgramName", { "render", "{in.wav}", "-o", "{out.wav}", "--program", "Loudest" }, 2, "--program Loudest: unknown program" },
    BadCase { "programIndexTooHigh", { "render", "{in.wav}", "-o", "{out.wav}", "--program", "11" }, 2, "--program 11: no such program" },
    BadCase { "unknownParameter", { "render", "{in.wav}", "-o", "{out.wav}", "--set", "loudness=0.5" }, 2, "unknown parameter 'loudness'" },
    BadCase { "valueAboveOne", { "render", "{in.wav}", "-o", "{out.wav}", "--set", "outputGain=1.5" }, 2, "outputGain=1.5: the value must lie in 0..1" },
    BadCase { "valueBelowZero", { "render", "{in.wav}", "-o", "{out.wav}", "--set", "outputGain=-0.1" }, 2, "the value must lie in 0..1" },
    BadCase { "valueNotANumber", { "render", "{in.wav}", "-o", "{out.wav}", "--set", "outputGain=loud" }, 2, "'loud' is not a number" },
    BadCase { "valueNotFinite", { "render", "{in.wav}", "-o", "{out.wav}", "--set", "outputGain=nan" }, 2, "'nan' is not a number" },
    BadCase { "assignmentWithoutValue", { "render", "{in.wav}", "-o", "{out.wav}", "--set", "outputGain" }, 2, "expected NAME=VALUE" },
    BadCase { "stateDoesNotParse", { "render", "{in.wav}", "-o", "{out.wav}", "--state", "{broken.xml}" }, 1, "broken.xml' is not a saved state: it ends before its element is complete" },
    BadCase { "stateCutShort", { "render", "{in.wav}", "-o", "{out.wav}", "--state", "{cutshort.xml}" }, 1, "cutshort.xml' is not a saved state: it ends before its element is complete" },
    BadCase { "stateTextNotUtf8", { "render", "{in.wav}", "-o", "{out.wav}", "--state", "{badutf8.xml}" }, 1, "badutf8.xml' is not a saved state: its text is not valid UTF-8" },
    BadCase { "stateChunkNotUtf8", { "params", "--state", "{badutf8.state}" }, 1, "badutf8.state' is not a saved state: its text is not valid UTF-8" },
    BadCase { "stateIsEmpty", { "render", "{in.wav}", "-o", "{out.wav}", "--state", "{empty.state}" }, 1, "empty.state' is empty" },
    BadCase { "stateIsPlainText", { "render", "{in.wav}", "-o", "{out.wav}", "--state", "{notaudio.wav}" }, 1, "notaudio.wav' is not a saved state" },
    BadCase { "stateOfAnotherKind", { "render", "{in.wav}", "-o", "{out.wav}", "--state", "{other.xml}" }, 1, "root element is <OTHERSETTINGS>, not <MYPLUGINSETTINGS>" },
    BadCase { "stateMissing", { "render", "{in.wav}", "-o", "{out.wav}", "--state", "{nostate.xml}" }, 1, "nostate.xml' does not exist" },
    BadCase { "outputIsAFolder", { "render", "{in.wav}", "-o", "{folder}" }, 1, "folder' is a folder" },
    BadCase { "outputIsAFolderNamedLikeAudio", { "render", "{in.wav}", "-o", "{folder.wav}" }, 1, "folder.wav' is a folder" },
    BadCase { "outputFolderIsAFile", { "render", "{in.wav}", "-o", "{plainfile}/out.wav" }, 1, "plainfile' is a file, not a folder" },
    BadCase { "outputFolderMissing", { "render", "{in.wav}", "-o", "{nowhere}/out.wav" }, 1, "nowhere' does not exist" },
    BadCase { "outputWouldReplaceInput", { "render", "{in.wav}", "-o", "{in.wav}" }, 1, "in.wav' would overwrite its input (give --force" },
    BadCase { "outDirIsAFile", { "render", "{in.wav}", "--out-dir", "{plainfile}" }, 1, "plainfile' is a file, not a folder" },
    BadCase { "outDirIsTheInputsFolder", { "render", "{in.wav}", "--out-dir", "{.}" }, 1, "would overwrite its input" },
    BadCase { "unknownOutputFormat", { "render", "{in.wav}", "-o", "{out.mp3}" }, 2, "no audio format for extension '.mp3'" },
    BadCase { "bitsTheFormatCannotStore", { "render", "{in.wav}", "-o", "{out.flac}", "--bits", "32f" }, 2, "cannot store 32-bit float samples" },
    BadCase { "unknownBits", { "render", "{in.wav}", "-o", "{out.wav}", "--bits", "20" }, 2, "--bits 20: expected 16, 24, 32 or 32f" },
    BadCase { "unknownOption", { "render", "{in.wav}", "-o", "{out.wav}", "--louder" }, 2, "unknown option '--louder'" },
    BadCase { "optionWithoutValue", { "render", "{in.wav}", "-o" }, 2, "option '--output' needs a value" },
    BadCase { "noOutput", { "render", "{in.wav}" }, 2, "give either -o OUT or --out-dir DIR" },
    BadCase { "bothOutputs", { "render", "{in.wav}", "-o", "{out.wav}", "--out-dir", "{folder}" }, 2, "give either -o OUT or --out-dir DIR" },
    BadCase { "oneOutputForTwoInputs", { "render", "{in.wav}", "{in2.wav}", "-o", "{out.wav}" }, 2, "-o takes one input" },
    BadCase { "twoInputsOneName", { "render", "{in.wav}", "{sub}/in.wav", "--out-dir", "{folder}" }, 2, "two inputs would both write" },
    BadCase { "noInput", { "render", "-o", "{out.wav}" }, 2, "no input files" },
    BadCase { "badSeed", { "render", "{in.wav}", "-o", "{out.wav}", "--seed", "-1" }, 2, "--seed -1: expected a whole number" },
    BadCase { "badJobs", { "render", "{in.wav}", "-o", "{out.wav}", "-j", "0" }, 2, "--jobs 0: expected a whole number from 1 up" },
    BadCase { "unknownCommand", { "master", "{in.wav}" }, 2, "unknown command 'master'" },
    BadCase { "noCommand", {}, 2, "no command given" },
    BadCase { "demoIntoAFile", { "demo", "--out-dir", "{plainfile}" }, 1, "plainfile' is a file, not a folder" },
    BadCase { "paramsWithUnknownProgram", { "params", "--program", "99" }, 2, "--program 99: no such program" }),
    [] (const auto& info) { return std::string (info.param.name); });

// One unreadable file among three, rendered with two jobs: the other two must still be written in
// full, while the exit code is 1 and a count of failures is reported.
TEST (BadInputInABatch, OtherFilesAreStillRendered)
{
    TestFolder folder;
    makeInputs (folder);
    const auto run = runCli ({ "render", folder["in.wav"].getFullPathName(), folder["notaudio.wav"].getFullPathName(),
                               folder["in2.wav"].getFullPathName(), "--out-dir", folder["out"].getFullPathName(), "-j", "2" });
    EXPECT_EQ (run.exitCode, 1);
    EXPECT_TRUE (run.stdErr.contains ("notaudio.wav' is not a supported audio file")) << run.stdErr;
    EXPECT_TRUE (run.stdErr.contains ("1 of 3 files failed")) << run.stdErr;
    EXPECT_EQ (readAudio (folder["out/in.wav"]).samples.getNumSamples(), 4000);
    EXPECT_EQ (readAudio (folder["out/in2.wav"]).samples.getNumSamples(), 4000);
    // Exactly two entries: nothing is written for the failed input, and no temporary file is left
    // behind.
    EXPECT_EQ (folder["out"].getNumberOfChildFiles (juce::File::findFilesAndDirectories), 2);
}

TEST (BadInputForced, ForceLetsAnOutputReplaceItsInput)
{
    TestFolder folder;
    const auto signal = testSignal (2, 4000, 44100.0);
    writeAudio (folder["in.wav"], signal, 44100.0);
    // -q keeps the run quiet, so only a failure would print.
    const auto run = runCli ({ "render", folder["in.wav"].getFullPathName(), "-o", folder["in.wav"].getFullPathName(), "--force", "-q" });
    EXPECT_EQ (run.exitCode, 0) << run.stdErr;
    const auto replaced = readAudio (folder["in.wav"]);
    ASSERT_EQ (replaced.samples.getNumSamples(), 4000);
    // A difference above 1e-3 shows that the file now holds the processed result, not the
    // unchanged signal.
    EXPECT_GT (maxDifference (replaced.samples, signal), 1.0e-3f);
    // Only in.wav remains, so whatever the replacement passed through has been removed.
    EXPECT_EQ (folder.contents(), std::set<juce::String> { "in.wav" });
}
