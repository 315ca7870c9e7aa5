/*
 * Keeps a script as one text plus a list of paragraph records, and turns each edit into text
 * replacements, record changes and a range of paragraphs to style again. The two are tied by
 * position: there is one record for each line feed and one more for the last line, so every edit
 * that adds or removes line feeds has to add or remove as many records. UUIDs of dropped records
 * are collected until the next save. A save takes a plan, writes it elsewhere and then reports
 * back, with no edit in between.
 */
#include "viewmodels/script/ScriptModel.h"

#include "viewmodels/script/ScriptElements.h"

#include <algorithm>

using namespace ScriptElements;
using namespace Qt::StringLiterals;

namespace {

constexpr QChar kLineFeed = u'\n';

bool isUpperCased(int code)
{
    return code == kSceneHeading || code == kCharacter || code == kTransition;
}

} // namespace

ScriptModel::Writing ScriptModel::writingOf(qint64 writingStyle)
{
    if (writingStyle == 1)
        return Writing::Screenplay;
    return writingStyle == 2 ? Writing::Prose : Writing::Other;
}

ScriptModel::ScriptModel(Writing writing) : m_form(writing)
{
    load({});
}

void ScriptModel::load(const std::vector<Stored> &paragraphs)
{
    m_text.clear();
    m_paragraphs.clear();
    m_removed.clear();
    m_modified = false;
    std::size_t count = paragraphs.size();
    // Trailing empty paragraphs are cut and their rows noted for deletion, but m_modified stays
    // false, so this alone does not count as a change. A single empty paragraph is kept; two empty
    // ones both go.
    if (count >= 2) {
        while (count > 0 && paragraphs[count - 1].text.isEmpty()) {
            if (!paragraphs[count - 1].uuid.isEmpty())
                m_removed << paragraphs[count - 1].uuid;
            --count;
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        // Each stored paragraph ends in a line feed, so "A" and "B" give "A\nB\n" and three
        // records, the last for the empty line at the end.
        m_text += paragraphs[i].text;
        m_text += kLineFeed;
        m_paragraphs.push_back({paragraphs[i].code, paragraphs[i].uuid});
    }
    // The empty last line starts as prose or action, except that a new screenplay opens with a
    // scene heading.
    int last = kAction;
    if (m_form == Writing::Prose)
        last = kProse;
    else if (m_form == Writing::Screenplay && count == 0)
        last = kSceneHeading;
    m_paragraphs.push_back({last, QString()});
}

std::vector<int> ScriptModel::codes() const
{
    std::vector<int> out;
    out.reserve(m_paragraphs.size());
    for (const Paragraph &paragraph : m_paragraphs)
        out.push_back(paragraph.code);
    return out;
}

int ScriptModel::paragraphForIndex(int index) const
{
    index = std::clamp(index, 0, int(m_text.size()));
    // The paragraph number is the count of line feeds before the index: in "ab\ncd" index 2 is
    // still paragraph 0 and index 3 is paragraph 1.
    return int(std::count(m_text.cbegin(), m_text.cbegin() + index, kLineFeed));
}

int ScriptModel::paragraphStart(int paragraph) const
{
    int start = 0;
    for (int seen = 0; seen < paragraph; ++seen) {
        const qsizetype next = m_text.indexOf(kLineFeed, start);
        // A paragraph past the end starts at the end of the text.
        if (next < 0)
            return int(m_text.size());
        start = int(next) + 1;
    }
    return start;
}

bool ScriptModel::paragraphIsEmptyAt(int caret) const
{
    const bool atStart = caret <= 0 || m_text[caret - 1] == kLineFeed;
    const bool atEnd = caret >= m_text.size() || m_text[caret] == kLineFeed;
    return atStart && atEnd;
}

int ScriptModel::newParagraphCode(int current) const
{
    if (m_form == Writing::Prose)
        return kProse;
    // A cue or a parenthetical is followed by speech; any other element, dialogue included, is
    // followed by action.
    if (current == kCharacter || current == kParenthetical)
        return kDialogue;
    return kAction;
}

void ScriptModel::markParagraphs(Outcome &outcome, int first, int last) const
{
    // A last paragraph below the first means that nothing is marked yet; otherwise the range
    // widens to take in both.
    if (outcome.lastParagraph < outcome.firstParagraph) {
        outcome.firstParagraph = first;
        outcome.lastParagraph = last;
        return;
    }
    outcome.firstParagraph = std::min(outcome.firstParagraph, first);
    outcome.lastParagraph = std::max(outcome.lastParagraph, last);
}

void ScriptModel::removeLineFeedRecords(int position, int length)
{
    // Counts in the text as it stands, so this has to run before the range is taken out of m_text.
    const int feeds = int(std::count(m_text.cbegin() + position,
                                     m_text.cbegin() + position + length, kLineFeed));
    if (feeds == 0)
        return;
    int kept = paragraphForIndex(position);
    // When the range starts at the beginning of a line, that line's record goes and the line after
    // the range keeps its own. In "a\nb\nc", removing "b\n" at 2 gives kept 0, so the record of b
    // is dropped and c keeps its element. Removing the line feed at 1 instead joins b to a, under
    // the record of a.
    if (position > 0 && m_text[position - 1] == kLineFeed)
        --kept;
    for (int i = 0; i < feeds; ++i) {
        // Looked up anew each round, because erasing moves the following record into the same
        // place.
        const auto gone = m_paragraphs.begin() + kept + 1;
        if (!gone->uuid.isEmpty())
            m_removed << gone->uuid;
        m_paragraphs.erase(gone);
    }
}

void ScriptModel::insertRecords(int at, int count, int code)
{
    // New records have no UUID, which marks them for insertion at the next save.
    m_paragraphs.insert(m_paragraphs.begin() + at, std::size_t(count), Paragraph{code, QString()});
}

// Makes one replacement whose records are already in step.
void ScriptModel::replaceText(Outcome &outcome, int position, int length, const QString &text)
{
    m_text.replace(position, length, text);
    // The edits form a sequence: each position refers to the text after the edits before it.
    outcome.edits.push_back({position, length, text});
    m_modified = true;
}

ScriptModel::Outcome ScriptModel::applyChange(int position, int length, const QString &replacement)
{
    Outcome outcome;
    position = std::clamp(position, 0, int(m_text.size()));
    // Limited after the position, since the longest possible length depends on where the range
    // starts.
    length = std::clamp(length, 0, int(m_text.size()) - position);
    QString r = replacement;
    r.replace(u'\r', kLineFeed);
    if (r.isEmpty() && length == 0)
        return outcome;
    const bool screenplay = m_form == Writing::Screenplay;

    // Tab: in an empty screenplay paragraph it changes the element; elsewhere it is dropped.
    if (screenplay && r == u"\t"_s) {
        if (length > 0 || !paragraphIsEmptyAt(position))
            return outcome;
        const int p = paragraphForIndex(position);
        int &code = m_paragraphs[std::size_t(p)].code;
        // Tab leads from heading or action to character, and from character to transition; any
        // other element stays. The text is not touched, so the outcome carries no edit.
        if (code == kSceneHeading || code == kAction)
            code = kCharacter;
        else if (code == kCharacter)
            code = kTransition;
        else
            return outcome;
        m_modified = true;
        markParagraphs(outcome, p, p);
        outcome.comboIndex = styleOf(code)->comboIndex;
        return outcome;
    }

    // The selection goes first, with the records of its line feeds.
    if (length > 0) {
        removeLineFeedRecords(position, length);
        replaceText(outcome, position, length, QString());
        const int p = paragraphForIndex(position);
        markParagraphs(outcome, p, p);
    }
    // Read again after the deletion, which may have joined the caret's line to another record.
    const int p = paragraphForIndex(position);
    const int code = m_paragraphs[std::size_t(p)].code;
    if (r.isEmpty())
        return outcome;

    // "(" in dialogue: an empty line becomes a parenthetical; within a line
    // the line breaks and the new line is a parenthetical starting with "(".
    if (screenplay && r == u"("_s && code == kDialogue) {
        if (paragraphIsEmptyAt(position)) {
            m_paragraphs[std::size_t(p)].code = kParenthetical;
            replaceText(outcome, position, 0, r);
            markParagraphs(outcome, p, p);
        } else {
            // In the dialogue "Hello" with the caret at 2 the text becomes "He\n(llo": the first
            // part stays dialogue, the rest belongs to the new record, and the caret lands at 4,
            // after the bracket.
            insertRecords(p + 1, 1, kParenthetical);
            replaceText(outcome, position, 0, u"\n("_s);
            markParagraphs(outcome, p, p + 1);
        }
        outcome.comboIndex = styleOf(kParenthetical)->comboIndex;
        outcome.caret = int(position + outcome.edits.back().text.size());
        return outcome;
    }

    const int feeds = int(r.count(kLineFeed));
    if (feeds == 0) {
        // One letter in a heading, a cue or a transition is written in capitals;
        // a longer text (a paste) as it stands.
        const bool upper = r.size() == 1 && isUpperCased(code);
        replaceText(outcome, position, 0, upper ? r.toUpper() : r);
        outcome.caret = int(position + r.size());
        return outcome;
    }

    // Several lines pasted or dropped in a screenplay arrive as whole
    // paragraphs in front of the caret's paragraph, each with the element it
    // had where it was cut or copied, else as action.
    if (screenplay && r.size() > 1) {
        QStringList lines = r.split(kLineFeed);
        // "A\nB\n" splits into "A", "B" and an empty piece. Without dropping that piece a third,
        // empty paragraph would be inserted.
        if (r.endsWith(kLineFeed))
            lines.removeLast();             // the text ends whole paragraphs
        for (int i = 0; i < lines.size(); ++i) {
            // The remembered codes are used by line number alone, so pasteWillBegin() has to run
            // before a paste to clear those that belong to other text. Lines beyond the list
            // become action.
            const int lineCode = std::size_t(i) < m_copiedCodes.size()
                                     ? m_copiedCodes[std::size_t(i)] : kAction;
            insertRecords(p + i, 1, lineCode);
        }
        const QString inserted = lines.join(kLineFeed) + kLineFeed;
        replaceText(outcome, paragraphStart(p), 0, inserted);
        markParagraphs(outcome, p, p + int(lines.size()));
        // The lines went in front of the whole paragraph, so adding their length keeps the caret
        // at the same letter as before.
        outcome.caret = int(position + inserted.size());
        return outcome;
    }

    // Return, and the lines of a prose paste: the text as typed, a new record
    // for every new line after the caret's paragraph.
    insertRecords(p + 1, feeds, newParagraphCode(code));
    replaceText(outcome, position, 0, r);
    markParagraphs(outcome, p, p + feeds);
    outcome.caret = int(position + r.size());
    return outcome;
}

std::optional<int> ScriptModel::comboIndexAt(int caret) const
{
    const Style *style = styleOf(m_paragraphs[std::size_t(paragraphForIndex(caret))].code);
    // Prose and codes outside the style table have no item in the combo.
    if (!style || style->comboIndex < 0)
        return std::nullopt;
    return style->comboIndex;
}

ScriptModel::Outcome ScriptModel::chooseElement(int caret, int selectionLength, int comboIndex)
{
    Outcome outcome;
    // With a selection the choice is not applied; the combo gets back the element at the caret.
    if (selectionLength > 0) {
        outcome.comboIndex = comboIndexAt(caret);
        return outcome;
    }
    const std::optional<int> code = codeOfComboIndex(comboIndex);
    if (!code)
        return outcome;
    const int p = paragraphForIndex(caret);
    // Choosing the element a paragraph already has styles it again but leaves nothing to save.
    if (m_paragraphs[std::size_t(p)].code != *code) {
        m_paragraphs[std::size_t(p)].code = *code;
        m_modified = true;
    }
    markParagraphs(outcome, p, p);
    outcome.comboIndex = comboIndex;
    return outcome;
}

bool ScriptModel::rememberCutOrCopy(int start, int length)
{
    if (m_form == Writing::Prose || length <= 0)
        return false;
    start = std::clamp(start, 0, int(m_text.size()));
    const QString selected = m_text.mid(start, length);
    // A selection within one line carries no elements of its own, and what was remembered before
    // stays.
    if (!selected.contains(kLineFeed))
        return false;
    m_copiedText = selected;
    m_copiedCodes = {m_paragraphs[std::size_t(paragraphForIndex(start))].code};
    // One code for the first line and one after each line feed. "A\nB\n" gives three, the last
    // from the paragraph after the selection, which a paste of that text does not use.
    for (qsizetype i = selected.indexOf(kLineFeed); i >= 0; i = selected.indexOf(kLineFeed, i + 1))
        m_copiedCodes.push_back(m_paragraphs[std::size_t(paragraphForIndex(start + int(i) + 1))].code);
    return true;
}

void ScriptModel::pasteWillBegin(const QString &text)
{
    QString normalised = text;
    normalised.replace(u'\r', kLineFeed);
    // Line ends are unified first, so the same text with carriage returns still matches and keeps
    // its elements.
    if (normalised == m_copiedText)
        return;
    m_copiedText.clear();
    m_copiedCodes.clear();
}

ScriptModel::SavePlan ScriptModel::savePlan() const
{
    SavePlan plan;
    plan.removed = m_removed;
    const QStringList lines = m_text.split(kLineFeed);
    int last = int(lines.size()) - 1;
    // Empty lines at the end are not stored, but those between other lines are: "A\n\nB\n" gives
    // three lines with orders 1 to 3. If the whole text is empty, last becomes -1 and the plan
    // only deletes.
    while (last >= 0 && lines[last].isEmpty())
        --last;
    for (int n = 0; n < int(m_paragraphs.size()); ++n) {
        const Paragraph &paragraph = m_paragraphs[std::size_t(n)];
        if (n > last) {
            // A line that was emptied at the end loses its row, though its paragraph stays in the
            // model.
            if (!paragraph.uuid.isEmpty())
                plan.removed << paragraph.uuid;
            continue;
        }
        plan.lines.push_back({paragraph.uuid, paragraph.code, lines[n], n + 1});
    }
    return plan;
}

void ScriptModel::saved(const SavePlan &plan, const QStringList &newUUIDs)
{
    qsizetype next = 0;
    for (std::size_t n = 0; n < m_paragraphs.size(); ++n) {
        Paragraph &paragraph = m_paragraphs[n];
        if (n >= plan.lines.size()) {
            // Text typed here later has to be inserted as a new row instead of looking for the
            // deleted one.
            paragraph.uuid.clear();             // its row, if any, was deleted
            continue;
        }
        // The new UUIDs go in order to the lines that had none, which is the order the rows were
        // inserted in.
        if (paragraph.uuid.isEmpty() && next < newUUIDs.size())
            paragraph.uuid = newUUIDs[next++];
    }
    m_removed.clear();
    m_modified = false;
}
