#include "ProcessorFixture.h"

#include <limits>

using namespace korvane;

namespace
{
    /** Gives every program a name and every value something of its own. */
    void editEverything (NuvoxAudioProcessor& processor)
    {
        for (int p = 0; p < numPrograms; ++p)
        {
            processor.setCurrentProgram (p);
            processor.changeProgramName (p, "edited " + juce::String (p));
            for (int i = 0; i < numParameters; ++i)
                processor.setParameter (i, (float) ((p * 85 + i) % 97) / 96.0f);
        }
    }

    std::unique_ptr<juce::XmlElement> stateXml (NuvoxAudioProcessor& processor)
    {
        const auto block = saveState (processor);
        return juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    }
}

TEST (SavedState, RoundTripsEveryProgramNameAndValue)
{
    auto source = makeProcessor();
    editEverything (*source);
    source->setCurrentProgram (4);
    source->uiWidth = 1200;
    source->uihue = 0.3f;
    const auto state = saveState (*source);

    auto target = makeProcessor();
    target->setCurrentProgram (4);
    ChangeCounter changes (*target);
    changes.take();
    restoreState (*target, state);
    EXPECT_EQ (changes.take(), 1);

    for (int p = 0; p < numPrograms; ++p)
    {
        EXPECT_EQ (target->getProgramName (p), "edited " + juce::String (p));
        for (int i = 0; i < numParameters; ++i)
            ASSERT_EQ (target->getProgramBank().getValue (p, i), source->getProgramBank().getValue (p, i)) << p << "/" << i;
    }
    for (int i = 0; i < numParameters; ++i)
        EXPECT_EQ (target->getParameter (i), source->getProgramBank().getValue (4, i));
    EXPECT_EQ (target->uiWidth.load(), 1200);
    EXPECT_EQ (target->uihue.load(), 0.3f);
}

TEST (SavedState, LayoutOfTheElement)
{
    auto processor = makeProcessor();
    processor->setParameter (param::compMix, 0.25f); // live value of the current program
    const auto xml = stateXml (*processor);
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("MYPLUGINSETTINGS"));
    EXPECT_EQ (xml->getNumChildElements(), 0);

    const char* firstNames[] = { "uiWidth", "uiHeight", "uihue", "uisat", "uidark", "pname0", "pg_floats00", "pg_floats01" };
    for (int a = 0; a < 8; ++a)
        EXPECT_EQ (xml->getAttributeName (a), firstNames[a]) << a;

    EXPECT_EQ (xml->getNumAttributes(), 5 + 11 * 86 + 2);
    EXPECT_EQ (xml->getAttributeName (5 + 11 * 86), "limiterLaw"); // after every program
    EXPECT_EQ (xml->getAttributeName (5 + 11 * 86 + 1), "currentProgram");
    EXPECT_EQ (xml->getIntAttribute ("currentProgram"), 0);
    EXPECT_EQ ((float) xml->getDoubleAttribute ("limiterLaw"), 0.4f);
    EXPECT_EQ (xml->getAttributeName (5 + 86), "pname1");
    EXPECT_EQ (xml->getAttributeName (5 + 86 + 1), "pg_floats10");
    EXPECT_EQ (xml->getAttributeName (5 + 10 * 86 + 1), "pg_floats100");
    EXPECT_EQ (xml->getIntAttribute ("uiWidth"), 1010);
    EXPECT_EQ (xml->getStringAttribute ("pname8"), "NiceMaster1");
    EXPECT_EQ ((float) xml->getDoubleAttribute ("pg_floats053"), 0.25f);
    EXPECT_EQ ((float) xml->getDoubleAttribute ("pg_floats312"), 0.0f);
}

TEST (SavedState, ForeignOrDamagedChunksChangeNothing)
{
    auto processor = makeProcessor();
    processor->setParameter (param::compRatio, 0.77f);
    const auto before = saveState (*processor);
    ChangeCounter changes (*processor);
    changes.take();

    juce::XmlElement other ("OTHERSETTINGS");
    other.setAttribute ("uiWidth", 500);
    restoreState (*processor, chunkFor (other));

    const char garbage[] = "not a chunk at all";
    processor->setStateInformation (garbage, (int) sizeof (garbage));
    processor->setStateInformation (nullptr, 0);

    EXPECT_EQ (changes.take(), 0);
    EXPECT_EQ (saveState (*processor), before);
}

TEST (SavedState, PartialChunkKeepsWhatItLacksAndReloadsTheLiveValues)
{
    auto processor = makeProcessor();
    processor->setCurrentProgram (3);
    processor->setParameter (param::compRatio, 0.9f);
    processor->getParameters()[param::compRatio]->setValue (0.9f);

    juce::XmlElement onlyWidth ("MYPLUGINSETTINGS");
    onlyWidth.setAttribute ("uiWidth", 640);
    ChangeCounter changes (*processor);
    changes.take();
    restoreState (*processor, chunkFor (onlyWidth));

    EXPECT_EQ (changes.take(), 1);
    EXPECT_EQ (processor->uiWidth.load(), 640);
    EXPECT_EQ (processor->uiHeight.load(), 850);
    EXPECT_EQ (processor->getCurrentProgram(), 3);
    EXPECT_EQ (processor->getParameter (param::compRatio), 0.9f);
    EXPECT_EQ (processor->getProgramName (3), "MTSgeneral");
}

TEST (SavedState, NonFiniteOrOutOfRangeValuesNeverReachTheParameters)
{
    struct Case { const char* text; float expected; };
    const Case cases[] = {
        { "nan", 0.4f }, { "inf", 0.4f }, { "-inf", 0.4f }, { "1e999", 0.4f },
        { "1.5", 1.0f }, { "-0.2", 0.0f }, { "0.3", 0.3f },
    };

    for (const auto& c : cases)
    {
        auto processor = makeProcessor();
        juce::XmlElement xml ("MYPLUGINSETTINGS");
        xml.setAttribute ("pg_floats050", c.text); // program 0, compRatio (present value 0.4)
        xml.setAttribute ("uihue", c.text);
        restoreState (*processor, chunkFor (xml));

        EXPECT_EQ (processor->getParameter (param::compRatio), c.expected) << c.text;
        EXPECT_TRUE (std::isfinite (processor->uihue.load())) << c.text;
    }
}

TEST (SavedState, LimiterLawIsSavedAndOlderChunksRestoreTheDefault)
{
    auto source = makeProcessor();
    source->setLimiterLaw (0.8f);
    const auto state = saveState (*source);

    auto target = makeProcessor();
    restoreState (*target, state);
    EXPECT_EQ (target->getLimiterLaw(), 0.8f);

    // A chunk from before the law was saved, and chunks with a damaged law.
    struct Case { const char* text; float expected; };
    const Case cases[] = { { nullptr, 0.4f }, { "nan", 0.8f }, { "inf", 0.8f }, { "1e999", 0.8f }, { "0.3", 0.3f } };
    for (const auto& c : cases)
    {
        target->setLimiterLaw (0.8f);
        juce::XmlElement xml ("MYPLUGINSETTINGS");
        xml.setAttribute ("uiWidth", 700);
        if (c.text != nullptr)
            xml.setAttribute ("limiterLaw", c.text);
        restoreState (*target, chunkFor (xml));
        EXPECT_EQ (target->getLimiterLaw(), c.expected) << (c.text != nullptr ? c.text : "missing");
    }

    target->setLimiterLaw (std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (target->getLimiterLaw(), 0.3f);
}

TEST (SavedState, CurrentProgramWithItsEditsComesBackWhicheverOrderTheHostSelectsIt)
{
    auto source = makeProcessor();
    source->setCurrentProgram (8);
    source->setParameter (param::compRatio, 0.77f);
    source->setParameter (param::outputGain, 0.31f);
    const auto state = saveState (*source);

    // No host selection (VST3, LV2, the command line), the host selecting the
    // program before restoring, and after.
    enum class Order { none, before, after };
    for (const auto order : { Order::none, Order::before, Order::after })
    {
        auto target = makeProcessor();
        if (order == Order::before)
            target->setCurrentProgram (8);
        restoreState (*target, state);
        if (order == Order::after)
            target->setCurrentProgram (8);

        EXPECT_EQ (target->getCurrentProgram(), 8) << (int) order;
        for (int i = 0; i < numParameters; ++i)
            ASSERT_EQ (target->getParameter (i), source->getParameter (i)) << (int) order << "/" << i;
    }
}

TEST (SavedState, MissingOrDamagedCurrentProgramKeepsThePresentOne)
{
    const char* const cases[] = { nullptr, "", "11", "-1", "abc", "8abc", "3.5", "999999999999" };
    for (const char* text : cases)
    {
        auto processor = makeProcessor();
        processor->setCurrentProgram (3);
        juce::XmlElement xml ("MYPLUGINSETTINGS");
        xml.setAttribute ("pg_floats350", "0.66"); // program 3, compRatio
        if (text != nullptr)
            xml.setAttribute ("currentProgram", text);
        restoreState (*processor, chunkFor (xml));

        const auto label = juce::String (text != nullptr ? text : "missing");
        EXPECT_EQ (processor->getCurrentProgram(), 3) << label;
        EXPECT_EQ (processor->getParameter (param::compRatio), 0.66f) << label;
    }
}
