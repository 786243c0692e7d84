#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The plug-in's look-and-feel. While one exists it is the default look-and-feel,
    whose typeface lookup every font goes through: the controls ask for "Arial",
    which Linux does not have and JUCE does not alias, so it maps "Arial" (any
    style, bold included) to Liberation Sans, a face with Arial's metrics. Where
    Liberation Sans is missing (Windows, macOS) Arial is used as asked.

    Hold it through a juce::SharedResourcePointer from the editor, before any
    control is built, so that several open editors share one. */
class korvaneLookAndFeel : public juce::LookAndFeel_V4
{
public:
    korvaneLookAndFeel();
    ~korvaneLookAndFeel() override;

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    /** The face that stands in for "Arial" on this system. */
    static constexpr const char* arialSubstitute = "Liberation Sans";

private:
    const bool hasSubstitute;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (korvaneLookAndFeel)
};
