// Renders the lower half of the window with every block panel built on a real
// processor, over the background pictures, into panel-pictures/ under the
// working folder, for a person to look at: once with the factory settings and
// the single-band compressor, once with other settings and the three-band one.
// The checks only make sure each panel drew something of its own.

#include "PanelTestSupport.h"
#include "PictureOutput.h"

#include "widgets/basshouseBlockUI.h"
#include "widgets/compressorComp.h"
#include "widgets/ditherBlockUI.h"
#include "widgets/gateBlockUI.h"
#include "widgets/limiterBlockUI.h"
#include "widgets/multibandCompUI.h"

namespace
{
using namespace paneltest;
using namespace widgettest;
namespace param = korvane::param;

class PanelPictures : public PanelTest
{
protected:
    /** The lower background, and the single-band background over it when that panel shows. */
    static juce::Image lowerBackground (bool singleBand)
    {
        auto canvas = picture ("backgroundImages", "botback").convertedToFormat (juce::Image::ARGB);
        if (singleBand)
        {
            juce::Graphics g (canvas);
            g.drawImageAt (picture ("backgroundImages", "singlebandback"), 0, 0);
        }
        return canvas;
    }

    /** Places `panel` as the editor does (window bounds), paints it onto the lower half and checks it drew. */
    static void add (juce::Image& canvas, juce::Component& panel, juce::Rectangle<int> windowBounds)
    {
        panel.setBounds (windowBounds);
        const auto at = windowBounds.getPosition().translated (0, -500);
        const auto before = canvas.createCopy();
        pictures::paintAt (canvas, panel, at);
        EXPECT_GT (meanDifference (canvas.getClippedImage (panel.getBounds().translated (0, -500)),
                                   before.getClippedImage (panel.getBounds().translated (0, -500))), 0.2)
            << panel.getName();
    }

    void addSmallPanels (juce::Image& canvas)
    {
        gateBlockUI gate (processor.get());
        limiterBlockUI limiter (processor.get());
        ditherBlockUI dither (processor.get());
        basshouseBlockUI bass (processor.get());
        add (canvas, gate, { 70, 692, 430, 74 });
        add (canvas, limiter, { 70, 770, 430, 74 });
        add (canvas, dither, { 505, 770, 430, 74 });
        add (canvas, bass, { 505, 692, 430, 74 });
    }
};

TEST_F (PanelPictures, FactorySettingsWithTheSingleBandCompressor)
{
    auto canvas = lowerBackground (true);
    compressorComp compressor (processor.get());
    add (canvas, compressor, { 0, 500, 1010, 187 });
    addSmallPanels (canvas);
    pictures::write (canvas, "panel-pictures", "lower-single-band.png");
}

TEST_F (PanelPictures, OtherSettingsWithTheThreeBandCompressor)
{
    set ({ { param::mbLowDrive, 0.2f }, { param::mbMidDrive, 0.75f }, { param::mbHighDrive, 1.0f }, { param::mbAttack, 0.05f },
           { param::mbRelease, 0.9f }, { param::mbMix, 0.6f }, { param::mbLowGain, 0.2f }, { param::mbMidGain, 0.5f },
           { param::mbHighGain, 0.85f }, { param::mbLowCrossover, 0.35f }, { param::mbHighCrossover, 0.7f }, { param::mbBypass, 0.0f },
           { param::mbBeforeSplit, 1.0f }, { param::gateThreshold, 0.45f }, { param::gateAttack, 0.0f }, { param::gateRelease, 1.0f },
           { param::limiterBypass, 0.0f }, { param::limiterThreshold, 0.2f }, { param::limiterRelease, 0.7f },
           { param::limiterAttack, 0.1f }, { param::limiterOutput, 1.0f }, { param::ditherBypass, 0.0f }, { param::ditherOffset, 0.1f },
           { param::ditherWordLength, 0.95f }, { param::ditherType, 0.69f }, { param::bassBypass, 0.0f }, { param::bassAmount, 0.85f },
           { param::bassMode, 0.3f } });
    processor->setLimiterLaw (0.8f);

    auto canvas = lowerBackground (false);
    multibandCompUI multiband (processor.get());
    multiband.midGainSlider->setValue (0.62, juce::sendNotificationSync);   // the shared gain label shows the mid band
    add (canvas, multiband, { 0, 500, 1010, 185 });
    addSmallPanels (canvas);
    pictures::write (canvas, "panel-pictures", "lower-three-band.png");
}
}
