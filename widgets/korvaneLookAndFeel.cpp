#include "widgets/korvaneLookAndFeel.h"

korvaneLookAndFeel::korvaneLookAndFeel()
    : hasSubstitute (juce::Font::findAllTypefaceNames().contains (arialSubstitute))
{
    // Fonts looked up before now may sit in the cache under "Arial" with the
    // fallback face: drop them so that every lookup from here on comes to us.
    juce::LookAndFeel::setDefaultLookAndFeel (this);
    juce::Typeface::clearTypefaceCache();
}

korvaneLookAndFeel::~korvaneLookAndFeel()
{
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == this)
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    juce::Typeface::clearTypefaceCache();
}

juce::Typeface::Ptr korvaneLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    if (hasSubstitute && font.getTypefaceName().equalsIgnoreCase ("Arial"))
    {
        juce::Font substitute (font);
        substitute.setTypefaceName (arialSubstitute);
        return juce::Typeface::createSystemTypefaceFor (substitute);
    }
    return juce::LookAndFeel_V4::getTypefaceForFont (font);
}
