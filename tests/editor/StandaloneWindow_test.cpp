// The Standalone application on an X display of its own (a virtual one, 24
// bits deep so that pictures come out exactly), used as a person would: find
// its window, click a letter button, a band limiter switch and the compressor
// mode button, and check on screenshots that what must change on screen does.

#include "editor/ThemedImages.h"

#include "editorImages.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace
{

/** Runs a command to the end and returns what it printed, or nothing when it failed. */
std::optional<juce::String> run (const juce::StringArray& command, int timeoutMs = 20000)
{
    juce::ChildProcess process;
    if (! process.start (command, juce::ChildProcess::wantStdOut))
        return std::nullopt;
    const auto output = process.readAllProcessOutput();
    if (! process.waitForProcessToFinish (timeoutMs) || process.getExitCode() != 0)
        return std::nullopt;
    return output;
}

bool haveTool (const juce::String& name)
{
    return run ({ "sh", "-c", "command -v " + name }).has_value();
}

juce::Image picture (const char* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}

/** A virtual X server on a free display number, for as long as it exists. */
class virtualDisplay
{
public:
    virtualDisplay()
    {
        // The server writes the display number it took to the given descriptor once it is ready.
        if (! server.start ({ "Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp" },
                            juce::ChildProcess::wantStdOut))
            return;
        juce::String number;
        char c = 0;
        while (server.readProcessOutput (&c, 1) == 1 && c != '\n')
            number += c;
        if (number.trim().containsOnly ("0123456789") && number.trim().isNotEmpty())
            name = ":" + number.trim();
    }

    ~virtualDisplay() { server.kill(); }

    /** ":N", or empty when the server did not start. */
    juce::String name;

private:
    juce::ChildProcess server;
};

/** The Standalone application, started with a home folder of its own (so no
    saved settings come in) and killed at the end. */
class StandaloneWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (auto tool : { "Xvfb", "xdotool", "import" })
            if (! haveTool (tool))
                GTEST_SKIP() << tool << " is not installed (scripts/packages.txt lists it)";

        display = std::make_unique<virtualDisplay>();
        ASSERT_TRUE (display->name.isNotEmpty()) << "Xvfb did not start";
        home.createDirectory();
        ASSERT_TRUE (application.start (juce::StringArray { "env", "DISPLAY=" + display->name, "HOME=" + home.getFullPathName(),
                                                            KORVANE_STANDALONE }, 0));

        const auto found = onDisplay ({ "timeout", "30", "xdotool", "search", "--sync", "--onlyvisible", "--name", "KORVANEV4" }, 40000);
        ASSERT_TRUE (found.has_value()) << "the window did not appear";
        window = juce::StringArray::fromLines (found->trim())[0];
        findEditor();
    }

    void TearDown() override
    {
        application.kill();
        display.reset();
        home.deleteRecursively();
    }

    /** Runs a command on the test's display. */
    std::optional<juce::String> onDisplay (const juce::StringArray& command, int timeoutMs = 20000) const
    {
        juce::StringArray withDisplay { "env", "DISPLAY=" + display->name };
        withDisplay.addArray (command);
        return run (withDisplay, timeoutMs);
    }

    /** The whole screen as it is now. */
    juce::Image screenshot()
    {
        const auto file = home.getChildFile ("screen.png");
        file.deleteFile();
        if (! onDisplay ({ "import", "-window", "root", file.getFullPathName() }))
            return {};
        return juce::ImageFileFormat::loadFrom (file);
    }

    /** A left click at a point of the editor, then time for the window to answer and repaint. */
    void clickAt (juce::Point<int> inEditor)
    {
        const auto p = editorOrigin + inEditor;
        // (No --sync: it would wait for a movement that a second click on the same place never makes.)
        ASSERT_TRUE (onDisplay ({ "xdotool", "mousemove", juce::String (p.x), juce::String (p.y), "click", "1" }));
        juce::Thread::sleep (700);
    }

    /** The screen's pixels over an area of the editor. */
    juce::Image shown (const juce::Image& screen, juce::Rectangle<int> inEditor) const
    {
        return screen.getClippedImage (inEditor + editorOrigin).convertedToFormat (juce::Image::RGB);
    }

    static int largestDifference (const juce::Image& a, const juce::Image& b)
    {
        int largest = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
            {
                const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
                largest = std::max ({ largest, std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                      std::abs (p.getBlue() - q.getBlue()) });
            }
        return largest;
    }

    static double meanDifference (const juce::Image& a, const juce::Image& b)
    {
        double sum = 0.0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
            {
                const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
                sum += std::abs (p.getRed() - q.getRed()) + std::abs (p.getGreen() - q.getGreen()) + std::abs (p.getBlue() - q.getBlue());
            }
        return sum / (3.0 * a.getWidth() * a.getHeight());
    }

    juce::Point<int> editorOrigin;

private:
    /** Where the editor lies on the screen: inside the window, under the
        wrapper's title bar and notice, the place where the window background's
        top band (the name plate, which nothing covers) appears. */
    void findEditor()
    {
        const auto geometry = onDisplay ({ "xdotool", "getwindowgeometry", "--shell", window });
        ASSERT_TRUE (geometry.has_value());
        int wx = 0, wy = 0;
        for (const auto& line : juce::StringArray::fromLines (*geometry))
        {
            if (line.startsWith ("X=")) wx = line.substring (2).getIntValue();
            if (line.startsWith ("Y=")) wy = line.substring (2).getIntValue();
        }

        const auto background = korvane::themed::loadSource (korvane::themed::background);
        ASSERT_TRUE (background.isValid());
        const juce::Rectangle<int> namePlate (0, 0, 400, 50);

        for (int attempt = 0; attempt < 20; ++attempt)
        {
            juce::Thread::sleep (500);
            const auto screen = screenshot();
            ASSERT_TRUE (screen.isValid());
            for (int dy = 0; dy <= 120; ++dy)
                for (int dx = 0; dx <= 20; ++dx)
                {
                    const juce::Point<int> origin (wx + dx, wy + dy);
                    if (matches (screen, background, namePlate, origin))
                    {
                        editorOrigin = origin;
                        return;
                    }
                }
        }
        FAIL() << "the editor's background is not on the screen";
    }

    static bool matches (const juce::Image& screen, const juce::Image& background, juce::Rectangle<int> area, juce::Point<int> origin)
    {
        if (! screen.getBounds().contains (area + origin))
            return false;
        for (int y = area.getY(); y < area.getBottom(); y += 7)
            for (int x = area.getX(); x < area.getRight(); x += 11)
                if (screen.getPixelAt (origin.x + x, origin.y + y).getARGB() != background.getPixelAt (x, y).getARGB())
                    return false;
        return true;
    }

    std::unique_ptr<virtualDisplay> display;
    juce::File home { juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("korvane-standalone-" + juce::Uuid().toString()) };
    juce::ChildProcess application;
    juce::String window;
};

TEST_F (StandaloneWindowTest, ClicksLightALetterFlipALimiterAndSwapTheCompressorPanel)
{
    // Letter C, dark at first (the first program selects H).
    const juce::Rectangle<int> letterC (150, 213, 37, 19);
    const auto dark = picture (editorImages::c_x2_png, editorImages::c_x2_pngSize);
    const auto lit = picture (editorImages::c_on2_png, editorImages::c_on2_pngSize);
    auto before = screenshot();
    ASSERT_TRUE (before.isValid());
    EXPECT_EQ (largestDifference (shown (before, letterC), dark.convertedToFormat (juce::Image::RGB)), 0);

    clickAt (letterC.getCentre());
    auto after = screenshot();
    EXPECT_EQ (largestDifference (shown (after, letterC), lit.convertedToFormat (juce::Image::RGB)), 0);
    // Letter H, lit before, went dark.
    const juce::Rectangle<int> letterH (166, 326, 37, 19);
    EXPECT_EQ (largestDifference (shown (after, letterH),
                                  picture (editorImages::h_x2_png, editorImages::h_x2_pngSize).convertedToFormat (juce::Image::RGB)), 0);

    // Band 3's limiter switch flips on a click and back on the next.
    const juce::Rectangle<int> limiter3 (295 + 3 * 40, 140, 25, 12);
    before = screenshot();
    clickAt (limiter3.getCentre());
    after = screenshot();
    EXPECT_GT (largestDifference (shown (before, limiter3), shown (after, limiter3)), 40);
    clickAt (limiter3.getCentre());
    EXPECT_EQ (largestDifference (shown (before, limiter3), shown (screenshot(), limiter3)), 0);

    // The compressor mode button swaps the single-band panel for the three-band one.
    const juce::Rectangle<int> compressorArea (0, 500, 1010, 187);
    before = screenshot();
    clickAt ({ 140 + 70, 460 + 20 });
    after = screenshot();
    EXPECT_GT (meanDifference (shown (before, compressorArea), shown (after, compressorArea)), 5.0);
    const juce::Rectangle<int> modeButton (140, 460, 94, 40);
    EXPECT_GT (largestDifference (shown (before, modeButton), shown (after, modeButton)), 40);
}

} // namespace
