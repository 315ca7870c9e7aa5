#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The script of one scene card as its editor holds it, without widgets: the
// text (paragraphs separated by line feeds; it ends with a line feed and an
// empty last paragraph once loaded) and one paragraph record per line, each
// with its element code and the key of its stored row ("" until stored).
//
// Every change the editor sees goes through applyChange, which decides by the
// writing style's typing rules what the text becomes and keeps one record per
// line: the records of the line feeds a change deletes go first, and every
// new line gets a record. The editor then makes exactly the replacements the
// outcome lists. Records whose rows are stored and whose lines went are kept
// to be deleted at the next save, so the file changes only when the script is
// saved.
class ScriptModel
{
public:
    enum class Writing { Screenplay, Prose, Other };
    // The writing style of a story's WritingStyle value: 1 screenplay, 2 prose.
    static Writing writingOf(qint64 writingStyle);

    struct Paragraph {
        int code = 0;
        QString uuid;               // "" for a record not stored yet
    };
    // A stored paragraph as read.
    struct Stored {
        int code = 0;
        QString text;
        QString uuid;
    };
    // One replacement of the text, in the text's positions at the time it is made.
    struct Replacement {
        int position = 0;
        int length = 0;
        QString text;
    };
    struct Outcome {
        std::vector<Replacement> edits;     // in order; none when nothing changes
        int caret = -1;                     // the caret after the edits; -1 where they leave it
        // The paragraphs whose element changed or that are new: shown again.
        int firstParagraph = 0;
        int lastParagraph = -1;
        std::optional<int> comboIndex;      // the element combo shows this item
    };

    explicit ScriptModel(Writing writing = Writing::Screenplay);

    Writing writing() const { return m_form; }
    // Shows another script: the stored paragraphs in order. Trailing empty
    // paragraphs of a script of two or more are left out (their rows go at
    // the next save); the empty last paragraph gets a new record: a scene
    // heading in an empty screenplay, else action (prose: a prose paragraph).
    void load(const std::vector<Stored> &paragraphs);

    const QString &text() const { return m_text; }
    int paragraphCount() const { return int(m_paragraphs.size()); }
    const Paragraph &paragraph(int index) const { return m_paragraphs[std::size_t(index)]; }
    std::vector<int> codes() const;
    // The paragraph holding a character index (the line feeds before it).
    int paragraphForIndex(int index) const;
    // The first character index of a paragraph.
    int paragraphStart(int paragraph) const;
    // Whether anything was changed since the last load or save.
    bool isModified() const { return m_modified; }

    // The typing rules: the text of range (position, length) is to become
    // replacement; the caret is at the range's start. Carriage returns count
    // as line feeds.
    Outcome applyChange(int position, int length, const QString &replacement);

    // The element combo's item for the caret's paragraph; nullopt for a code
    // that is no screenplay element (the combo then stays as it is).
    std::optional<int> comboIndexAt(int caret) const;
    // An element chosen in the combo: with nothing selected the caret's
    // paragraph takes it; with a selection nothing changes and the combo goes
    // back to the paragraph at the selection's start.
    Outcome chooseElement(int caret, int selectionLength, int comboIndex);

    // Cut and copy: whether a selection is remembered with its paragraphs'
    // elements (screenplay and other styles, a selection holding a line feed).
    // The memory lasts until a paste of a different text.
    bool rememberCutOrCopy(int start, int length);
    // A paste begins with the clipboard's text: a text that is not the one
    // remembered forgets the elements, so it arrives as action.
    void pasteWillBegin(const QString &text);
    const std::vector<int> &rememberedCodes() const { return m_copiedCodes; }

    // What a save writes: each line up to the last that holds text, with its
    // record, code and SortOrder 1..n; and the stored rows to delete (those
    // of lines that went, and of trailing empty lines).
    struct SavePlan {
        struct Line {
            QString uuid;           // "" for a new row
            int code = 0;
            QString text;
            int sortOrder = 0;
        };
        std::vector<Line> lines;
        QStringList removed;
    };
    SavePlan savePlan() const;
    // The plan was written: newUUIDs are the keys of its new rows in order.
    void saved(const SavePlan &plan, const QStringList &newUUIDs);

private:
    // Removes the records of the line feeds in the range, by the deletion
    // rule: a join keeps the record of the paragraph it starts in, except at
    // the start of a paragraph other than the first, where the records from
    // that paragraph on go.
    void removeLineFeedRecords(int position, int length);
    void insertRecords(int at, int count, int code);
    void replaceText(Outcome &outcome, int position, int length, const QString &text);
    int newParagraphCode(int current) const;
    bool paragraphIsEmptyAt(int caret) const;
    void markParagraphs(Outcome &outcome, int first, int last) const;

    Writing m_form;
    QString m_text;
    std::vector<Paragraph> m_paragraphs;
    QStringList m_removed;
    QString m_copiedText;
    std::vector<int> m_copiedCodes;
    bool m_modified = false;
};
