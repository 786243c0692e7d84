// The internal program buttons and the two morph targets: which curves they
// select, what they write and what the target labels show.

#include "EditorTestSupport.h"

namespace
{
using namespace editortest;

class EditorProgramsTest : public EditorTest
{
protected:
    /** Opens on internal program (letter, number) as stored in the parameters. */
    void openOn (float letter, float number)
    {
        processor.setParameter (param::internalProgramLetter, letter);
        processor.setParameter (param::internalProgramNumber, number);
        open();
    }

    /** The lit buttons of a row, as indices. */
    template <typename Row>
    static std::vector<int> lit (const Row& row)
    {
        std::vector<int> indices;
        for (size_t k = 0; k < row.size(); ++k)
            if (row[k]->isOn)
                indices.push_back ((int) k);
        return indices;
    }

    /** The curves the processor applies for its two selection parameters. */
    std::optional<korvane::internalProgram> selectedCurves()
    {
        return korvane::findInternalProgram (korvane::internalProgramIndex (processor.getParameter (param::internalProgramLetter)),
                                             korvane::internalProgramIndex (processor.getParameter (param::internalProgramNumber)));
    }

    ParameterLog log { processor };
};

TEST_F (EditorProgramsTest, OpensOnTheStoredProgramInTheLeftTarget)
{
    openOn (0.2f, 0.4f);
    EXPECT_EQ (lit (editor->letterButtons), std::vector<int> { 2 });
    EXPECT_EQ (lit (editor->numberButtons), std::vector<int> { 4 });
    EXPECT_EQ (editor->morphTargetLabels[0]->getText(), "C5");
    EXPECT_EQ (editor->morphTargetLabels[1]->getText(), "A1");
    EXPECT_EQ (editor->activeMorphTarget, 0);
    EXPECT_TRUE (editor->morphSelectors[0]->selected);
    EXPECT_FALSE (editor->morphSelectors[1]->selected);
    // Opening writes nothing.
    EXPECT_TRUE (log.writes.empty());
}

TEST_F (EditorProgramsTest, ALetterKeepsTheLitNumber)
{
    openOn (0.0f, 0.4f);
    press (*editor->letterButtons[2]);
    EXPECT_EQ (log.writes, (std::vector<std::pair<int, float>> { { param::internalProgramLetter, 0.2f } }));
    EXPECT_EQ (lit (editor->letterButtons), std::vector<int> { 2 });
    EXPECT_EQ (lit (editor->numberButtons), std::vector<int> { 4 });
    EXPECT_EQ (editor->morphTargetLabels[0]->getText(), "C5");

    // C5: gains 41 81 87 … hundredths, widths 23 146 … thousandths.
    const auto curves = selectedCurves();
    ASSERT_TRUE (curves.has_value());
    EXPECT_EQ (curves->eqGain[0], 0.41f);
    EXPECT_EQ (curves->eqGain[2], 0.87f);
    EXPECT_EQ (curves->width[0], 0.023f);
    EXPECT_EQ (curves->width[10], 0.533f);
}

TEST_F (EditorProgramsTest, ANumberKeepsTheLitLetter)
{
    openOn (0.6f, 0.0f);
    press (*editor->numberButtons[7]);
    EXPECT_EQ (log.writes, (std::vector<std::pair<int, float>> { { param::internalProgramNumber, 0.7f } }));
    EXPECT_EQ (lit (editor->letterButtons), std::vector<int> { 6 });
    EXPECT_EQ (lit (editor->numberButtons), std::vector<int> { 7 });
    EXPECT_EQ (editor->morphTargetLabels[0]->getText(), "G8");

    // Pressing the lit button again keeps it lit.
    press (*editor->numberButtons[7]);
    EXPECT_EQ (lit (editor->numberButtons), std::vector<int> { 7 });
}

TEST_F (EditorProgramsTest, AutomationSelectsByRoundingHalfToEvenAndIsNotRewritten)
{
    openOn (0.0f, 0.0f);
    hostSets (param::internalProgramLetter, 0.25f);   // 2.5 rounds to 2
    hostSets (param::internalProgramNumber, 0.35f);   // 3.5 rounds to 4
    EXPECT_EQ (lit (editor->letterButtons), std::vector<int> { 2 });
    EXPECT_EQ (lit (editor->numberButtons), std::vector<int> { 4 });
    EXPECT_EQ (editor->morphTargetLabels[0]->getText(), "C5");
    EXPECT_TRUE (log.writes.empty());
    EXPECT_EQ (processor.getParameter (param::internalProgramLetter), 0.25f);
}

TEST_F (EditorProgramsTest, AnIndexBeyondHLightsNothingOfItsRow)
{
    openOn (0.8f, 0.2f);   // letter index 8
    EXPECT_EQ (editor->morphTargetLabels[0]->getText(), "3");
    // The target "3" names no letter and, read as a letter and a digit, no
    // number either: the new window lights nothing...
    EXPECT_TRUE (lit (editor->letterButtons).empty());
    EXPECT_TRUE (lit (editor->numberButtons).empty());
    // ...until the parameters are read back.
    editor->updateParametersFromFilter();
    EXPECT_TRUE (lit (editor->letterButtons).empty());
    EXPECT_EQ (lit (editor->numberButtons), std::vector<int> { 2 });
    EXPECT_EQ (editor->morphTargetLabels[0]->getText(), "3");

    hostSets (param::internalProgramNumber, 1.0f);     // number index 10
    EXPECT_TRUE (lit (editor->numberButtons).empty());
    EXPECT_EQ (editor->morphTargetLabels[0]->getText(), "");
    EXPECT_TRUE (log.writes.empty());

    // A number pressed now takes letter A: the curves that sound are A's, and
    // the selection says so.
    press (*editor->numberButtons[1]);
    EXPECT_EQ (processor.getParameter (param::internalProgramLetter), 0.0f);
    EXPECT_EQ (processor.getParameter (param::internalProgramNumber), 0.1f);
    EXPECT_EQ (lit (editor->letterButtons), std::vector<int> { 0 });
    EXPECT_EQ (editor->morphTargetLabels[0]->getText(), "A2");
}

TEST_F (EditorProgramsTest, EachMorphTargetRemembersItsProgram)
{
    openOn (0.2f, 0.4f);   // left: C5

    // The right target holds A1 until it is active and another program is picked.
    press (*editor->morphSelectors[1]);
    EXPECT_EQ (editor->activeMorphTarget, 1);
    EXPECT_FALSE (editor->morphSelectors[0]->selected);
    EXPECT_TRUE (editor->morphSelectors[1]->selected);
    EXPECT_EQ (processor.getParameter (param::internalProgramLetter), 0.0f);
    EXPECT_EQ (processor.getParameter (param::internalProgramNumber), 0.0f);
    EXPECT_EQ (lit (editor->letterButtons), std::vector<int> { 0 });
    EXPECT_EQ (lit (editor->numberButtons), std::vector<int> { 0 });

    press (*editor->letterButtons[4]);
    press (*editor->numberButtons[2]);
    EXPECT_EQ (editor->morphTargetLabels[1]->getText(), "E3");
    EXPECT_EQ (editor->morphTargetLabels[0]->getText(), "C5");

    // Back to the left: its program is applied and written, the right keeps E3.
    log.writes.clear();
    press (*editor->morphSelectors[0]);
    EXPECT_EQ (log.writes, (std::vector<std::pair<int, float>> { { param::internalProgramLetter, 0.2f },
                                                                 { param::internalProgramNumber, 0.4f } }));
    EXPECT_EQ (lit (editor->letterButtons), std::vector<int> { 2 });
    EXPECT_EQ (lit (editor->numberButtons), std::vector<int> { 4 });
    EXPECT_EQ (editor->morphTargetLabels[0]->getText(), "C5");
    EXPECT_EQ (editor->morphTargetLabels[1]->getText(), "E3");

    // A click on the active target keeps it active.
    press (*editor->morphSelectors[0]);
    EXPECT_TRUE (editor->morphSelectors[0]->selected);
    EXPECT_EQ (editor->activeMorphTarget, 0);
}

TEST_F (EditorProgramsTest, ATargetWithoutANumberWritesOnlyValidSelections)
{
    openOn (0.1f, 0.9f);   // left: "B", no number
    EXPECT_EQ (editor->morphTargetLabels[0]->getText(), "B");
    press (*editor->morphSelectors[1]);   // right: A1
    press (*editor->morphSelectors[0]);   // back to "B"

    for (const auto& [index, value] : log.writes)
        EXPECT_TRUE (value >= 0.0f && value <= 1.0f) << index << " " << value;
    EXPECT_EQ (processor.getParameter (param::internalProgramLetter), 0.1f);
    EXPECT_EQ (lit (editor->letterButtons), std::vector<int> { 1 });
}

TEST_F (EditorProgramsTest, SetInternalProgramIgnoresIndicesOutsideTheTable)
{
    openOn (0.3f, 0.3f);
    editor->setInternalProgram (8, 2);
    editor->setInternalProgram (2, -1);
    EXPECT_TRUE (log.writes.empty());
    editor->setInternalProgram (1, 3);   // already the number: only the letter is written
    EXPECT_EQ (log.writes, (std::vector<std::pair<int, float>> { { param::internalProgramLetter, 0.1f } }));

    editor->setCurrentMorphTargetLabel (7, 9);
    EXPECT_EQ (editor->morphTargetLabels[0]->getText(), "H");
    editor->setCurrentMorphTargetLabel (-1, 7);
    EXPECT_EQ (editor->morphTargetLabels[0]->getText(), "8");
    EXPECT_EQ (editor->morphTargetLabels[1]->getText(), "A1");
}

} // namespace

TEST_F (EditorProgramsTest, RefreshShowsTheCopiedSelectionAndWritesNothing)
{
    openOn (0.2f, 0.4f);   // C5

    // Automation moved the selection to E2 after the refresh copied the values
    // (which still say C5): the refresh shows C5 and leaves E2 to its own refresh.
    std::array<float, korvane::numParameters> copied;
    for (int i = 0; i < korvane::numParameters; ++i)
        copied[(size_t) i] = processor.getParameter (i);
    processor.setParameter (param::internalProgramLetter, 0.4f);
    processor.setParameter (param::internalProgramNumber, 0.1f);

    editor->showParameters (copied);
    EXPECT_TRUE (log.writes.empty());
    EXPECT_EQ (processor.getParameter (param::internalProgramLetter), 0.4f);
    EXPECT_EQ (processor.getParameter (param::internalProgramNumber), 0.1f);
    EXPECT_EQ (lit (editor->letterButtons), std::vector<int> { 2 });
    EXPECT_EQ (lit (editor->numberButtons), std::vector<int> { 4 });
    EXPECT_EQ (editor->morphTargetLabels[0]->getText(), "C5");

    settle();
    EXPECT_EQ (lit (editor->letterButtons), std::vector<int> { 4 });
    EXPECT_EQ (editor->morphTargetLabels[0]->getText(), "E2");
    EXPECT_TRUE (log.writes.empty());
}
