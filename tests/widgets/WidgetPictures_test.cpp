// Renders every widget, in its states, over the part of the window background
// where the editor puts it, and writes the pictures to widget-pictures/ under the
// working folder (the build's tests folder under ctest), for a person to look at.
// The checks only make sure each widget drew something of its own.

#include "WidgetTestSupport.h"

#include "widgets/ImageSlider.h"
#include "widgets/emptyButton.h"
#include "widgets/imageButton.h"
#include "widgets/imageToggleButton.h"
#include "widgets/korvaneLookAndFeel.h"
#include "widgets/morphSelector.h"
#include "widgets/rotaryDial.h"
#include "widgets/selectorButton.h"
#include "widgets/sliderVertical.h"

#include <algorithm>
#include <iostream>

namespace
{
using namespace widgettest;

/** A sheet of captioned tiles, laid out in rows. */
class Sheet
{
public:
    // The file name under widget-pictures/ that write() produces.
    explicit Sheet (juce::String fileName) : name (std::move (fileName)) {}

    /** Paints `widget` over `background` at `at` (background pixels) and adds the tile. */
    void add (const juce::String& caption, const juce::Image& background, juce::Component& widget, juce::Point<int> at)
    {
        // The widget paints onto a copy of the background, and `bare` is kept unchanged in the
        // same ARGB format, so the two can be compared pixel for pixel.
        const auto bare = background.convertedToFormat (juce::Image::ARGB);
        auto tile = bare.createCopy();
        {
            // The inner block limits the Graphics context to the painting, before the tile is
            // compared and stored.
            juce::Graphics g (tile);
            // Shifting the origin puts the widget's top-left at `at`, measured in background
            // pixels.
            g.setOrigin (at);
            widget.paintEntireComponent (g, false);
        }
        // A mean difference of 0.05 or less means the widget left the background essentially
        // untouched, and the tile is still stored for viewing.
        EXPECT_GT (meanDifference (tile, bare), 0.05) << caption;
        addPicture (caption, tile);
    }

    void addPicture (const juce::String& caption, const juce::Image& image) { tiles.push_back ({ caption, image }); }

    // Records the index of the next tile as a row start. A break before the first tile is ignored
    // by write(), and repeated breaks at one index count once.
    void newRow() { rowBreaks.push_back ((int) tiles.size()); }

    // The first pass lays the tiles out in rows: each tile starts one gap after the previous one,
    // and each row is as tall as its tallest tile plus a caption strip. For example, one row of
    // tiles 100 and 80 wide and 50 tall places them at x 12 and 124, with a sheet 12 + 100 + 12 +
    // 80 + 12 = 216 wide and 12 + 50 + 14 + 12 = 88 high.
    void write() const
    {
        constexpr int gap = 12, captionHeight = 14;
        int width = 0, height = gap, rowWidth = gap, rowHeight = 0;
        std::vector<juce::Point<int>> positions;
        for (size_t i = 0; i < tiles.size(); ++i)
        {
            if (std::find (rowBreaks.begin(), rowBreaks.end(), (int) i) != rowBreaks.end() && i > 0)
            {
                height += rowHeight + captionHeight + gap;
                rowWidth = gap;
                rowHeight = 0;
            }
            positions.push_back ({ rowWidth, height });
            rowWidth += tiles[i].image.getWidth() + gap;
            rowHeight = juce::jmax (rowHeight, tiles[i].image.getHeight());
            width = juce::jmax (width, rowWidth);
        }
        height += rowHeight + captionHeight + gap;

        // The second pass draws onto an opaque sheet, placing each tile at its computed position
        // with its caption just below it.
        juce::Image sheet (juce::Image::RGB, width, height, true);
        juce::Graphics g (sheet);
        g.fillAll (juce::Colour (0xff101010));
        g.setFont (juce::Font ("Arial", 11.0f, juce::Font::plain));
        for (size_t i = 0; i < tiles.size(); ++i)
        {
            const auto& [caption, image] = tiles[i];
            g.drawImageAt (image, positions[i].x, positions[i].y);
            g.setColour (juce::Colours::lightgrey);
            // Captions get at least 60 pixels so narrow tiles still show readable text. Longer
            // text is shortened with an ellipsis.
            g.drawText (caption, positions[i].x, positions[i].y + image.getHeight() + 1, juce::jmax (60, image.getWidth()), captionHeight,
                        juce::Justification::centredLeft, true);
        }

        const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile ("widget-pictures");
        folder.createDirectory();
        const auto file = folder.getChildFile (name);
        // juce::FileOutputStream writes after any existing content, so an old sheet is deleted
        // first to be replaced rather than added to.
        file.deleteFile();
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (sheet, out));
        // Prints the path beside the test output so a person can find the picture.
        std::cout << "[ picture  ] " << file.getFullPathName() << std::endl;
    }

private:
    struct Tile
    {
        juce::String caption;
        juce::Image image;
    };

    juce::String name;
    std::vector<Tile> tiles;
    std::vector<int> rowBreaks;
};

/** A part of a background picture, in window pixels for the upper one. */
juce::Image crop (const char* background, juce::Rectangle<int> area)
{
    // The clipped part of the background is copied into a picture of its own, sized to `area`.
    return picture ("backgroundImages", background).getClippedImage (area).createCopy();
}

// Each test gets a shared korvaneLookAndFeel that lives as long as the fixture, and a fresh
// processor for the widgets that take one.
class WidgetPictures : public ::testing::Test
{
protected:
    juce::SharedResourcePointer<korvaneLookAndFeel> lookAndFeel;
    std::unique_ptr<NuvoxAudioProcessor> processor = std::make_unique<NuvoxAudioProcessor>();
};

TEST_F (WidgetPictures, Dials)
{
    Sheet sheet ("dials.png");
    // The dial is painted at {20, 10} inside this 117 by 105 part of back2.
    const auto inputArea = crop ("back2", { 98, 335, 117, 105 });
    for (double value : { 0.0, 0.25, 0.45, 0.75, 1.0 })
    {
        // A new dial is built for each value, so no tile inherits another one's state.
        rotaryDial dial (picture ("editorImages", "dial"), 77, 17, -41, 8);
        dial.setBounds (0, 0, 77, 77);
        dial.setDialValue (value);
        sheet.add ("input " + juce::String (value), inputArea, dial, { 20, 10 });
    }
    {
        rotaryDial dial (picture ("editorImages", "dial"), 77, 17, -41, 8);
        dial.setBounds (0, 0, 77, 77);
        dial.setDialValue (0.6);
        // Set to 0.6 and then disabled, to show how the disabled state looks.
        dial.setEnabled (false);
        sheet.add ("disabled", inputArea, dial, { 20, 10 });
    }

    sheet.newRow();
    struct Small { juce::Rectangle<int> area; int mode; double value; const char* caption; };
    // The release and angle dials share a background area per row. The depth dial uses its own
    // area.
    const Small smalls[] { { { 763, 84, 59, 60 }, 7, 0.0, "release 0" }, { { 763, 84, 59, 60 }, 7, 0.4, "release .4" },
                           { { 763, 84, 59, 60 }, 7, 1.0, "release 1" }, { { 712, 224, 99, 60 }, 10, 0.6, "angle 9" },
                           { { 712, 224, 99, 60 }, 10, 0.0, "angle -45" }, { { 729, 280, 60, 60 }, 9, 0.25, "depth" } };
    for (const auto& s : smalls)
    {
        rotaryDial dial (picture ("editorImages", "dial_small39"), 39, -2, -23, s.mode);
        // A 9-point label font suits the 39-pixel dial.
        dial.label->setFont (juce::Font ("Arial", 9.0f, juce::Font::plain));
        dial.setBounds (0, 0, 39, 39);
        dial.setDialValue (s.value);
        // Dials over the area that starts at row 84 are drawn 4 pixels lower than the others.
        sheet.add (s.caption, crop ("back2", s.area), dial, { 10, 10 + (s.area.getY() == 84 ? 4 : 0) });
    }

    sheet.newRow();
    // Each panel dial is drawn from its strip at that strip's frame width (100, 70, 50, 60, 75, as
    // in the picture catalogue) over its own part of a panel background.
    struct Panel { const char* strip; int size; const char* background; juce::Rectangle<int> area; juce::Point<int> at; };
    const Panel panels[] {
        { "mixdial", 100, "singlebandback", { 770, 8, 140, 160 }, { 20, 20 } },
        { "gate_dial", 70, "botback", { 212, 192, 90, 74 }, { 10, -2 } },
        { "small_dial", 50, "botback", { 146, 276, 70, 70 }, { 10, 10 } },
        { "dc_dial", 60, "botback", { 560, 272, 80, 72 }, { 10, 6 } },
        { "bigdial", 75, "botback", { 671, 192, 95, 76 }, { 10, 0 } },
    };
    for (const auto& p : panels)
        for (double value : { 0.0, 0.5, 1.0 })
        {
            rotaryDial dial (picture ("panelImages", p.strip), p.size, 17, -41, 25);
            // The label is hidden so only the strip frame shows.
            dial.label->setVisible (false);
            dial.setBounds (0, 0, p.size, p.size);
            dial.setDialValue (value);
            sheet.add (juce::String (p.strip) + " " + juce::String (value), crop (p.background, p.area), dial, p.at);
        }
    sheet.write();
}

TEST_F (WidgetPictures, BandStrip)
{
    Sheet sheet ("band-strip.png");
    // The area covers window x 256 to 725 and y 50 to 359, which holds all eleven bands.
    auto area = crop ("back2", { 256, 50, 470, 310 });
    const float gains[] { 0.5f, 0.62f, 0.7f, 0.5f, 0.42f, 0.5f, 0.55f, 0.5f, 0.45f, 1.0f, 0.0f };
    const float intensities[] { 1.0f, 0.6f, 0.75f, 0.7f, 0.5f, 0.5f, 0.4f, 0.52f, 0.6f, 0.3f, 0.0f };
    std::vector<std::unique_ptr<juce::Component>> widgets;
    for (int band = 0; band < 11; ++band)
    {
        // Band n's gain handle sits at x = 299 + 40 n. Its top goes down from row 69 by (1 - gain)
        // times 52, so gain 0.5 gives 69 + 26 = 95 and gain 0 gives 121.
        auto gain = std::make_unique<sliderVertical> (picture ("editorImages", "limitdial"), picture ("editorImages", "limitdial_over"),
                                                      299 + 40 * band, 69, 13, 24, 52, 0.5f);
        gain->setTopLeftPosition (gain->homeX, 69 + (int) ((1.0f - gains[band]) * 52));
        // Band 4's intensity handle uses the hovered picture as its normal one, so the sheet shows
        // that state. Its top is 173 + (1 - intensity) times 132, so 0.3 gives 173 + 92 = 265.
        auto intensity = std::make_unique<sliderVertical> (picture ("editorImages", band == 4 ? "mixdial_over" : "mixdial"),
                                                           picture ("editorImages", "mixdial_over"), 296 + 40 * band, 173, 20, 36, 132, 0.5f);
        intensity->setTopLeftPosition (intensity->homeX, 173 + (int) ((1.0f - intensities[band]) * 132));
        auto limiter = std::make_unique<imageButton>();
        limiter->onImage = picture ("editorImages", "limit_on");
        limiter->offImage = picture ("editorImages", "limit_off");
        // Bands 0, 3, 6 and 9 show the limiter switched off; the others show it on.
        limiter->isOn = band % 3 != 0;
        limiter->setBounds (295 + 40 * band, 140, 25, 12);
        widgets.push_back (std::move (gain));
        widgets.push_back (std::move (intensity));
        widgets.push_back (std::move (limiter));
    }

    // All on one picture, each where the editor puts it.
    auto strip = area.convertedToFormat (juce::Image::ARGB);
    {
        juce::Graphics g (strip);
        // Moving the origin to (-256, -50) lets each widget be placed by its window position
        // inside the cropped area.
        g.setOrigin (-256, -50);
        for (auto& w : widgets)
        {
            // The saved state restores the shared origin after each widget, so the positions do
            // not add up.
            juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (w->getPosition());
            w->paintEntireComponent (g, false);
        }
    }
    // Demands more change than a single tile does, as 33 widgets are drawn onto one picture.
    EXPECT_GT (meanDifference (strip, area.convertedToFormat (juce::Image::ARGB)), 1.0);
    sheet.addPicture ("band strip: gain handles, intensity handles (one under the mouse), limiter switches", strip);
    sheet.write();
}

TEST_F (WidgetPictures, Buttons)
{
    Sheet sheet ("buttons.png");
    struct Switch { const char* on; const char* off; juce::Rectangle<int> bounds; int margin; };
    // Bounds are window positions in back2. The crop is widened by the margin and the button is
    // painted at that margin, so it lands exactly on its spot in the background.
    const Switch switches[] {
        { "mainlimit_on", "mainlimit_off", { 203, 85, 48, 58 }, 8 }, { "master_on", "master_off", { 113, 441, 20, 22 }, 8 },
        { "c_on2", "c_x2", { 150, 213, 37, 19 }, 8 }, { "x3_on", "x3_x", { 824, 213, 37, 19 }, 8 },
        { "at_on", "at_off", { 775, 292, 19, 12 }, 8 }, { "b_on", "b_off", { 724, 307, 13, 12 }, 8 },
        { "mts1_on", "mts1_off", { 720, 193, 37, 11 }, 8 }, { "mts2_on", "mts2_off", { 720, 223, 37, 11 }, 8 },
    };
    for (const auto& s : switches)
        for (bool on : { true, false })
        {
            imageButton button;
            button.onImage = picture ("editorImages", s.on);
            button.offImage = picture ("editorImages", s.off);
            button.isOn = on;
            button.setBounds (s.bounds);
            sheet.add (on ? s.on : s.off, crop ("back2", s.bounds.expanded (s.margin)), button, { s.margin, s.margin });
        }

    sheet.newRow();
    struct Push { const char* normal; const char* over; juce::Rectangle<int> bounds; };
    for (const auto& p : { Push { "reset", "reset_over", { 222, 181, 31, 17 } }, Push { "mplus", "mplus_over", { 251, 180, 23, 18 } },
                           Push { "mr", "mr_over", { 272, 180, 23, 18 } } })
        for (bool over : { false, true })
        {
            imageToggleButton button (picture ("editorImages", p.normal), picture ("editorImages", p.over));
            button.setBounds (p.bounds);
            if (over)
                button.mouseEnter (click (button, 2.0f, 2.0f));
            sheet.add (over ? p.over : p.normal, crop ("back2", p.bounds.expanded (8)), button, { 8, 8 });
        }

    sheet.newRow();
    struct PanelSwitch { const char* on; const char* off; juce::Rectangle<int> inBackground; int margin; };
    // Panel switches are given only a size, since the crop of botback already puts them in place.
    // For the multiband switch, the post picture is the on state.
    for (const auto& s : { PanelSwitch { "onslide", "offslide", { 93, 272, 44, 24 }, 8 }, PanelSwitch { "knee_hard", "knee_soft", { 438, 270, 55, 38 }, 6 },
                           PanelSwitch { "comp_on", "comp_off", { 538, 30, 39, 55 }, 8 }, PanelSwitch { "multiband_post", "multiband_pre", { 722, 34, 47, 120 }, 8 } })
        for (bool on : { true, false })
        {
            imageButton button;
            button.onImage = picture ("panelImages", s.on);
            button.offImage = picture ("panelImages", s.off);
            button.isOn = on;
            button.setSize (s.inBackground.getWidth(), s.inBackground.getHeight());
            sheet.add (on ? s.on : s.off, crop ("botback", s.inBackground.expanded (s.margin)), button, { s.margin, s.margin });
        }
    sheet.write();
}

TEST_F (WidgetPictures, Selectors)
{
    Sheet sheet ("selectors.png");
    const auto bassArea = crop ("botback", { 565, 192, 130, 74 });
    for (int s = 0; s < 4; ++s)
    {
        // Each selection from 0 to 3 gets its own button, painted at {8, 0} over the same area.
        selectorButton button (processor.get());
        button.setBounds (0, 0, 65, 74);
        button.selection = s;
        sheet.add ("bass mode " + juce::String (s), bassArea, button, { 8, 0 });
    }

    sheet.newRow();
    for (bool selected : { true, false })
    {
        morphSelector selector;
        selector.setBounds (0, 0, 26, 17);
        selector.selected = selected;
        // The label it frames, as the editor sets it up.
        juce::Label label ("new label", "C3");
        label.setFont (juce::Font ("Arial", 17.2f, juce::Font::bold));
        label.setJustificationType (juce::Justification::centred);
        label.setColour (juce::Label::backgroundColourId, juce::Colour (0x4e251b1b));
        label.setColour (juce::Label::textColourId, juce::Colour (0xff192b51));
        label.setBounds (1, 2, 24, 14);
        selector.addAndMakeVisible (label);
        auto area = crop ("back2", { 283, 145, 46, 37 });
        if (selected)
            sheet.add ("morph target, active", area, selector, { 10, 10 });
        else
        {
            // Unselected, the selector draws nothing: show the label alone.
            sheet.add ("morph target", area, label, { 11, 12 });
        }
    }

    sheet.newRow();
    const auto ditherArea = crop ("botback", { 725, 290, 165, 40 });
    // The dither type is set before the buttons are made, so both start from this value.
    processor->setParameter (korvane::param::ditherType, 0.1f);
    emptyButton words (processor.get(), emptyButton::wordLengthButton);
    emptyButton types (processor.get(), emptyButton::ditherTypeButton);
    words.setBounds (0, 0, 60, 16);
    types.setBounds (0, 0, 60, 16);
    // Each tile shows the two buttons after 0 to 3 presses. Word length is painted into the tile
    // at (15, 16) by hand, and dither type is added at {98, 16}, so the add check covers what the
    // dither type button itself drew.
    for (int press = 0; press < 4; ++press)
    {
        auto tile = ditherArea.createCopy();
        {
            juce::Graphics g (tile);
            g.setOrigin (15, 16);
            words.paintEntireComponent (g, false);
        }
        sheet.add ("dither", tile, types, { 98, 16 });
        // Both buttons are pressed only after the tile is drawn, so the first tile shows the
        // starting state.
        words.mouseDown (click (words, 5.0f, 5.0f));
        types.mouseDown (click (types, 5.0f, 5.0f));
    }
    sheet.write();
}

TEST_F (WidgetPictures, LinearSliders)
{
    Sheet sheet ("linear-sliders.png");
    // Both slider sets are painted over this 140 by 100 part of botback.
    const auto area = crop ("botback", { 600, 50, 140, 100 });
    for (double value : { 0.0, 0.5, 1.0 })
    {
        ImageSlider horizontal ("h");
        horizontal.setOrientation (ImageSlider::Horizontal);
        horizontal.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        horizontal.setRange (0.0, 1.0, 0.001);
        // Each value gets a fresh slider, 112 by 18 at {14, 9}. The vertical ones below are 22 by
        // 90 at {59, 5}.
        horizontal.setBounds (0, 0, 112, 18);
        horizontal.setValue (value, juce::dontSendNotification);
        sheet.add ("horizontal " + juce::String (value), area, horizontal, { 14, 9 });
    }
    for (double value : { 0.0, 0.5, 1.0 })
    {
        ImageSlider vertical ("v");
        vertical.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        vertical.setRange (0.0, 1.0, 0.001);
        vertical.setBounds (0, 0, 22, 90);
        vertical.setValue (value, juce::dontSendNotification);
        sheet.add ("vertical " + juce::String (value), area, vertical, { 59, 5 });
    }
    sheet.write();
}
}
