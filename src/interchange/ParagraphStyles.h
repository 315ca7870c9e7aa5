#pragma once

#include <optional>

// The geometry of a script paragraph, in points. A positive tail indent is the
// distance from the leading margin to the end of the lines; zero or negative,
// the distance from the trailing margin.
struct ParagraphStyle {
    enum class Alignment { Natural, Left, Right, Center, Justified };

    double firstLineHeadIndent = 0;
    double headIndent = 0;
    double tailIndent = 0;
    double paragraphSpacingBefore = 0;
    double lineSpacing = 0;      // extra space between the lines
    Alignment alignment = Alignment::Natural;

    // The four values the style lookup compares.
    bool sameGeometry(const ParagraphStyle &other) const
    {
        return firstLineHeadIndent == other.firstLineHeadIndent && headIndent == other.headIndent
               && tailIndent == other.tailIndent
               && paragraphSpacingBefore == other.paragraphSpacingBefore;
    }
};

// A paragraph of text with its style, as a text view answers the lookup.
class StyledTextSource
{
public:
    virtual ~StyledTextSource() = default;
    virtual int textLength() const = 0;
    // Start and length of the whole paragraphs that the selection touches.
    virtual int selectionParagraphStart() const = 0;
    virtual int selectionParagraphLength() const = 0;
    virtual std::optional<ParagraphStyle> typingStyle() const = 0;
    virtual std::optional<ParagraphStyle> styleAt(int index) const = 0;
};

// The eleven paragraph-style slots of a project window and their builders. A
// builder fills only its own slots; an unfilled slot holds no style.
class ScriptParagraphStyles
{
public:
    std::optional<ParagraphStyle> sceneHeading;
    std::optional<ParagraphStyle> action;
    std::optional<ParagraphStyle> character;
    std::optional<ParagraphStyle> parenthetical;
    std::optional<ParagraphStyle> dialogue;
    std::optional<ParagraphStyle> transition;
    std::optional<ParagraphStyle> firstAct;
    std::optional<ParagraphStyle> otherAct;
    std::optional<ParagraphStyle> endOfAct;
    std::optional<ParagraphStyle> doubleSpaced;
    std::optional<ParagraphStyle> chapter;

    // Screen and print: the six screenplay slots, and the double-spaced one.
    void configureParagraphStyles();
    void configureParagraphStyles2();
    // Word-processor export: the screenplay and act slots, and the
    // double-spaced and chapter slots.
    void configureParagraphStylesForWordExport();
    void configureParagraphStyles2ForWordExport();

    // The slot for a script paragraph's style code in the word-processor
    // export; a code without a slot of its own takes action in movie and TV
    // projects and double-spaced otherwise. Null when that slot is unfilled.
    const ParagraphStyle *styleForCode(int styleCode, int projectType) const;

    // The screenplay slot whose geometry matches the paragraph at index of the
    // text (scene heading, action, character, parenthetical, dialogue,
    // transition, first match); null when none matches.
    const ParagraphStyle *paragraphStyleInTextViewAtIndex(const StyledTextSource &text,
                                                          int index) const;
};
