#include "ProcessorFixture.h"

#include <limits>

using namespace korvane;
using namespace std::string_literals;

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

//==============================================================================
// Bytes from a host that are not a state we wrote: nothing changes, no change message.

namespace
{
    juce::MemoryBlock bytes (const std::string& text)
    {
        return { text.data(), text.size() };
    }

    /** A chunk with the binary wrapper's header around any bytes, with the length it claims. */
    juce::MemoryBlock chunkAround (const std::string& text, juce::uint32 claimedLength)
    {
        juce::MemoryOutputStream out;
        out.writeInt ((int) 0x21324356);
        out.writeInt ((int) claimedLength);
        out.write (text.data(), text.size());
        out.writeByte (0);
        return out.getMemoryBlock();
    }

    juce::MemoryBlock chunkAround (const std::string& text)
    {
        return chunkAround (text, (juce::uint32) text.size());
    }

    /** A processor whose state differs from the defaults in every part a chunk can reach. */
    std::unique_ptr<NuvoxAudioProcessor> editedProcessor()
    {
        auto processor = makeProcessor();
        editEverything (*processor);
        processor->setCurrentProgram (2);
        processor->uiWidth = 1100;
        processor->uiHeight = 900;
        return processor;
    }

    std::string repeated (const std::string& text, int times)
    {
        std::string out;
        for (int i = 0; i < times; ++i)
            out += text;
        return out;
    }

    const std::string restorable = "<MYPLUGINSETTINGS uiWidth=\"1200\" pname0=\"Restored\" pg_floats00=\"0.25\" pg_floats20=\"0.75\"/>";
}

struct DamagedChunk
{
    const char* name;
    juce::MemoryBlock data;
};

class DamagedState : public ::testing::TestWithParam<DamagedChunk> {};

TEST_P (DamagedState, ChangesNothing)
{
    auto processor = editedProcessor();
    const auto before = saveState (*processor);
    ChangeCounter changes (*processor);
    changes.take();

    const auto& data = GetParam().data;
    processor->setStateInformation (data.getData(), (int) data.getSize());

    EXPECT_EQ (saveState (*processor), before);
    EXPECT_EQ (changes.take(), 0);
}

INSTANTIATE_TEST_SUITE_P (Cases, DamagedState, ::testing::Values (
    // Stray bytes that are not UTF-8: JUCE's text classes step over what a lead
    // byte promises without looking, past the end of the text.
    DamagedChunk { "leadByteAtTheEnd", chunkAround ("<T>\xff") },
    DamagedChunk { "truncatedSequenceInAValue", chunkAround ("<MYPLUGINSETTINGS uiWidth=\"1200\" pname0=\"A\xc3\" pg_floats00=\"0.25\"/>") },
    DamagedChunk { "continuationByteAlone", chunkAround ("<MYPLUGINSETTINGS uiWidth=\"1200\" pname0=\"\x80\"/>") },
    DamagedChunk { "overlongSlash", chunkAround ("<MYPLUGINSETTINGS uiWidth=\"1200\" pname0=\"\xc0\xaf\"/>") },
    DamagedChunk { "surrogate", chunkAround ("<MYPLUGINSETTINGS uiWidth=\"1200\" pname0=\"\xed\xa0\x80\"/>") },
    DamagedChunk { "aboveUnicode", chunkAround ("<MYPLUGINSETTINGS uiWidth=\"1200\" pname0=\"\xf4\x90\x80\x80\"/>") },
    DamagedChunk { "nulInsideTheText", chunkAround ("<MYPLUGINSETTINGS uiWidth=\"1200\"\0 pname0=\"A\"/>"s) },
    // The header's length.
    DamagedChunk { "lengthBeyondTheData", chunkAround (restorable, (juce::uint32) restorable.size() + 100) },
    DamagedChunk { "lengthZero", chunkAround (restorable, 0) },
    DamagedChunk { "lengthHuge", chunkAround (restorable, 0xffffffffu) },
    DamagedChunk { "headerOnly", chunkAround ("", 0) },
    // What parses only in part.
    DamagedChunk { "cutShortInTheAttributes", chunkAround (restorable.substr (0, 50)) },
    DamagedChunk { "cutShortInAValue", chunkAround (restorable.substr (0, 28)) },
    DamagedChunk { "cutShortBeforeTheClosingTag", chunkAround ("<MYPLUGINSETTINGS uiWidth=\"1200\">") },
    // The parser loops for ever on a processing instruction followed by text inside an element.
    DamagedChunk { "instructionInsideTheElement", chunkAround ("<MYPLUGINSETTINGS uiWidth=\"1200\"><?x?>text</MYPLUGINSETTINGS>") },
    DamagedChunk { "deepMarkup", chunkAround ("<MYPLUGINSETTINGS uiWidth=\"1200\">" + repeated ("<a>", 3000)) },
    DamagedChunk { "largerThanAnyState", chunkAround ("<MYPLUGINSETTINGS uiWidth=\"1200\" pname0=\"" + std::string (1 << 20, 'a') + "\"/>") },
    // Not a chunk at all.
    DamagedChunk { "xmlTextWithoutTheHeader", bytes (restorable) },
    DamagedChunk { "anotherElement", chunkAround ("<OTHERSETTINGS uiWidth=\"1200\"/>") },
    DamagedChunk { "empty", juce::MemoryBlock() }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (SavedState, ChunksOfOtherWritersThatAreWholeStillRestore)
{
    const std::pair<const char*, juce::MemoryBlock> cases[] {
        { "plain", chunkAround (restorable) },
        { "lengthCountsTheNul", chunkAround (restorable, (juce::uint32) restorable.size() + 1) },
        { "xmlDeclaration", chunkAround ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + restorable) },
        { "openAndCloseTags", chunkAround (restorable.substr (0, restorable.size() - 2) + "></MYPLUGINSETTINGS>") },
    };
    for (const auto& [name, chunk] : cases)
    {
        auto processor = editedProcessor();
        restoreState (*processor, chunk);
        EXPECT_EQ (processor->uiWidth.load(), 1200) << name;
        EXPECT_EQ (processor->getProgramName (0), "Restored") << name;
        EXPECT_EQ (processor->getProgramBank().getValue (0, 0), 0.25f) << name;
        EXPECT_EQ (processor->getParameter (0), 0.75f) << name;   // program 2 is current
    }
}

TEST (SavedState, ProgramNamesInAnyScriptRoundTrip)
{
    const juce::String name = juce::CharPointer_UTF8 ("M\xc3\xa4ster \xe2\x99\xaa \xf0\x9d\x84\x9e");   // 2, 3 and 4-byte characters
    auto source = makeProcessor();
    source->changeProgramName (5, name);
    auto target = makeProcessor();
    restoreState (*target, saveState (*source));
    EXPECT_EQ (target->getProgramName (5), name);
}

TEST (SavedState, WindowSizeOnlyFromWholeNumbersInAUsableRange)
{
    const std::pair<const char*, int> cases[] {
        { "1200", 1200 }, { "100", 100 }, { "4096", 4096 }, { " 1500 ", 1500 },
        { "abc", 1100 }, { "-5", 1100 }, { "0", 1100 }, { "99", 1100 }, { "4097", 1100 },
        { "2147483647", 1100 }, { "99999999999", 1100 }, { "12.5", 1100 }, { "1200abc", 1100 }, { "", 1100 },
    };
    for (const auto& [text, expected] : cases)
    {
        auto processor = editedProcessor();
        const juce::String xml = juce::String ("<MYPLUGINSETTINGS uiWidth=\"") + text + "\" uiHeight=\"" + text + "\"/>";
        restoreState (*processor, chunkAround (xml.toStdString()));
        EXPECT_EQ (processor->uiWidth.load(), expected) << text;
        EXPECT_EQ (processor->uiHeight.load(), expected == 1100 ? 900 : expected) << text;
    }
}
