// The scene step of the Final Draft reader: scenes and script parts from the
// parsed paragraphs.
#include "interchange/XMLParsedScript.h"

using namespace Qt::StringLiterals;

namespace {

// Paragraph types are compared with the fixed English names Final Draft
// writes, never with texts of the string table, so that a translated table
// cannot stop standard files from matching.
const QString kDialogue = u"Dialogue"_s;
// A type must equal one of these in full, not merely begin with it. How letter case counts depends
// on the run: the numbered variant ignores it, the other compares exactly.
const QStringList kActTypes = {u"Teaser"_s, u"Teaser/Act One"_s, u"New Act"_s,
                               u"Teaser Act One"_s, u"Act"_s, u"Act Break"_s,
                               u"Act In"_s, u"Start Of Act"_s};
// These are matched as prefixes with exact case, so "OMITTED 12" counts as omitted while "Omitted"
// does not.
const QStringList kOmitPrefixes = {u"OMIT"_s, u"OMITTED"_s, u"DELETED"_s,
                                   u"(OMIT"_s, u"SCENE OMITTED"_s, u"SCENE DELETED"_s};
const QString kOmittedSlug = u"OMITTED"_s;

bool sameText(const QString &a, const QString &b, Qt::CaseSensitivity cs)
{
    return a.compare(b, cs) == 0;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Unlike QString::trimmed, only spaces and tabs go, so line breaks at either end of the text stay:
// "\t A \n" becomes "A \n".
QString trimmedOfBlanks(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text[start]))
        ++start;
    while (end > start && isBlank(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

// Names typed with a curly apostrophe and with a straight one become the same text, so one speaker
// does not appear as two.
QString straightenedApostrophes(QString text)
{
    return text.replace(QChar(0x2019), u'\'');
}

// A page number counts as an original page when it is a plain number.
bool isPlainPageNumber(const QString &page)
{
    // Converting back and comparing rejects what toLongLong accepts but a plain number is not:
    // "12" passes, "012" and "+12" fail the comparison, "12A" and an empty text fail the
    // conversion.
    bool ok = false;
    const qint64 value = page.toLongLong(&ok);
    return ok && QString::number(value) == page;
}

} // namespace

// The working state of one run of either variant.
struct XMLParsedScript::SceneStep {
    // A run feeds the paragraphs through in file order. Parts take the page, scene and speaker
    // held here at the moment they are made, so text still pending must be closed before one of
    // these changes.
    XMLParsedScript &script;
    const bool withSceneNumbers;
    const Qt::CaseSensitivity typeCase;

    QString currentPage = u"1"_s;
    QString currentAct;
    QString paragraphText;
    QString dialogue;
    QString currentCharacter;
    // 0 stands for no scene yet. Parts made in that state are taken over by the first scene in
    // newScene.
    qint64 currentSceneID = 0;
    qint64 sceneCounter = 0;
    // The order runs on through the whole script and does not start again at a new scene.
    qint64 partOrder = 0;
    // Kept apart from the dialogue text because a character line opens a block that is still
    // empty. Such a block makes a part when it is closed, even if no line followed.
    bool dialogueOpen = false;

    // The results of an earlier run are dropped here, so a variant must have passed its checks
    // before it creates the step.
    SceneStep(XMLParsedScript &s, bool numbers)
        : script(s), withSceneNumbers(numbers),
          typeCase(numbers ? Qt::CaseInsensitive : Qt::CaseSensitive)
    {
        script.m_scenes.clear();
        script.m_scriptParts.clear();
        script.m_pdfElements.clear();
        script.m_endOfActPages.clear();
        makeElementKinds();
    }

    void makeElementKinds()
    {
        static const QList<std::pair<QString, qint64>> kinds = {
            {u"Scene Heading"_s, ScriptElementKind::SceneHeading},
            {u"Action"_s, ScriptElementKind::Action},
            {u"Dialogue"_s, ScriptElementKind::Dialogue},
            {u"Transition"_s, ScriptElementKind::Transition},
            {u"Character"_s, ScriptElementKind::Character},
            {u"General"_s, ScriptElementKind::General}};
        for (const ScriptImportScriptElement &setting : script.m_scriptElements.value_or(
                 QList<ScriptImportScriptElement>())) {
            for (const auto &[type, kind] : kinds) {
                if (setting.elementType() != type)
                    continue;
                // The two indents are scaled by 72, so 1.5 becomes 108, while the space before is
                // passed on as it stands. Settings of types outside the table are skipped.
                script.m_pdfElements.append(PDFElement{kind, setting.leftIndent() * 72,
                                                       setting.rightIndent() * 72,
                                                       setting.spaceBefore()});
            }
        }
    }

    void makePart(qint64 type, const QString &text, const QString &character = {})
    {
        // The counter is raised before use, so the first part gets order 1. The speaker is stored
        // for the two dialogue types only; a name passed with another type is ignored.
        ScriptImportScriptPart &part = appendScriptPart(script.m_scriptParts, type, currentSceneID,
                                                        currentPage, ++partOrder, text);
        if (type == ScriptPartType::Dialogue || type == ScriptPartType::DualDialogue)
            part.character = character;
    }

    // The speaker is kept on purpose of continuity: text that goes on after a page break still
    // belongs to currentCharacter. Only the text and the open flag are reset.
    void closeDialogue()
    {
        makePart(ScriptPartType::Dialogue, dialogue, currentCharacter);
        dialogue.clear();
        dialogueOpen = false;
    }

    void closeOpenDialogue()
    {
        if (dialogueOpen)
            closeDialogue();
    }

    static bool isOmittedHeading(const XMLScriptParagraph &paragraph)
    {
        if (paragraph.omitted)
            return true;
        for (const QString &prefix : kOmitPrefixes) {
            if (paragraph.text.startsWith(prefix))
                return true;
        }
        return false;
    }

    // The scene copies the act and page valid now, so both must be up to date before the call. An
    // open dialogue block must be closed first too, or its part would be filed under the new
    // scene.
    void newScene(const XMLScriptParagraph &paragraph)
    {
        ScriptImportScene scene;
        scene.sceneID = script.nextSceneID();
        scene.sortOrder = ++sceneCounter;
        scene.act = currentAct;
        scene.scriptPageNumber = currentPage;
        scene.hasHeading = paragraph.paragraphType == u"Scene Heading" ? 1 : 0;
        scene.slug = paragraph.slug;
        // The delegate hears of the scene before it is added to m_scenes.
        if (script.m_delegate)
            script.m_delegate->scriptWillParseScene(script, paragraph.sceneNumber);
        scene.includedFlag = isOmittedHeading(paragraph) ? 0 : 1;
        // With scene numbers, an omitted scene loses its own slug for the fixed one. Without them
        // the slug stays, and a card's UUID is kept so that the scene can be matched to that card.
        if (withSceneNumbers) {
            scene.sceneNumber = paragraph.sceneNumber;
            if (scene.includedFlag == 0)
                scene.slug = kOmittedSlug;
        } else if (!paragraph.boardEntityUUID.isEmpty()) {
            scene.boardEntityUUID = paragraph.boardEntityUUID;
        }
        script.m_scenes.append(scene);
        currentSceneID = scene.sceneID;
        // Text before the first scene, such as a transition ahead of the first heading, was stored
        // with scene ID 0 and now moves into this scene.
        for (ScriptImportScriptPart &part : script.m_scriptParts) {
            if (part.sceneID == 0)
                part.sceneID = currentSceneID;
        }
        // This has to follow the change of currentSceneID, so that the heading belongs to its own
        // scene. A scene begun by another paragraph type gets no heading part; byType then files
        // that paragraph's text.
        if (scene.hasHeading)
            makePart(ScriptPartType::Heading, paragraph.text);
    }

    void characterLine()
    {
        // "O’Neil " ends up as the speaker "O'NEIL". Clearing paragraphText afterwards means that
        // the length of the line must be read before this call.
        paragraphText = straightenedApostrophes(paragraphText).toUpper();
        dialogue.clear();
        currentCharacter = paragraphText.trimmed();
        paragraphText.clear();
        dialogueOpen = true;
    }

    void dualDialogue(XMLScriptParagraph &paragraph)
    {
        makePart(ScriptPartType::DualDialogue, paragraph.leftDialogue, paragraph.leftCharacter);
        dialogue.clear();
        paragraph.leftCharacter = straightenedApostrophes(paragraph.leftCharacter);
        makePart(ScriptPartType::DualDialogue, paragraph.rightDialogue, paragraph.rightCharacter);
        dialogue.clear();
        paragraph.rightCharacter = straightenedApostrophes(paragraph.rightCharacter);
        // The right-hand speaker becomes the current one, so a dialogue paragraph that follows
        // without a character line is credited to that name.
        currentCharacter = paragraph.rightCharacter.trimmed();
    }

    void actParagraph(const XMLScriptParagraph &paragraph)
    {
        for (const QString &actType : kActTypes) {
            if (sameText(paragraph.paragraphType, actType, typeCase)) {
                // The new act shows up in scenes created from here on; those already made keep the
                // act they were given.
                currentAct = paragraph.text.toUpper();
                return;
            }
        }
        // Letter case is ignored here in both variants, and a page is listed once even if several
        // such paragraphs fall on it.
        if (paragraph.paragraphType.toUpper() == u"END OF ACT"
            && !script.m_endOfActPages.contains(currentPage))
            script.m_endOfActPages.append(currentPage);
    }

    void countPage(const QString &page)
    {
        currentPage = page;
        // Inserted pages count towards the total only: after breaks to "12", "12A" and "13" the
        // total has grown by 3 and the original pages by 2.
        ++script.m_pageCount;
        if (isPlainPageNumber(page))
            ++script.m_originalPagesCount;
    }

    bool isType(const XMLScriptParagraph &paragraph, const QString &type) const
    {
        return sameText(paragraph.paragraphType, type, typeCase);
    }

    // The part type that takes the text of a paragraph of this type; 0 for
    // types that make no part of their own.
    qint64 plainPartType(const XMLScriptParagraph &paragraph) const
    {
        // Only the splitting at page breaks asks this, and that happens only in the numbered
        // variant, where General text is filed as Action just as in byType.
        if (isType(paragraph, u"Action"_s) || isType(paragraph, u"Shot"_s)
            || isType(paragraph, u"General"_s))
            return ScriptPartType::Action;
        if (isType(paragraph, u"Transition"_s))
            return ScriptPartType::Transition;
        return 0;
    }

    // The text of a paragraph before a page break inside it stays on the old
    // page: it goes to the open dialogue block, or becomes a part of its own.
    void breakInsideParagraph(const XMLScriptParagraph &paragraph, const XMLScriptPageOffset &page,
                              qint64 &position)
    {
        // With position 100, a text of 50 characters and a break at 120, k is 20: 20 characters
        // stay on the old page, 30 remain and position becomes 120. The sum of position and
        // remaining length stays 150, so the caller's test still holds for a further break in the
        // same paragraph.
        const qint64 k = page.offset - position;
        const QString cut = paragraphText.left(k);
        const bool dialogueType = isType(paragraph, kDialogue)
                                  || isType(paragraph, u"Parenthetical"_s);
        bool taken = false;
        // Dialogue gathered from earlier paragraphs is joined with the cut and closed as one part
        // on the old page. A text ending in a parenthesis gets a line break first, to keep the
        // parenthetical on its own line.
        if (dialogueType && dialogueOpen && !dialogue.isEmpty()) {
            if (dialogue.endsWith(u')'))
                dialogue += u'\n';
            dialogue += cut;
            closeDialogue();
            taken = true;
        }
        paragraphText = paragraphText.mid(k);
        // The block is open but holds no text yet, so the cut becomes a part directly. The block
        // stays open for the rest of the paragraph.
        if (!taken && dialogueType && dialogueOpen) {
            makePart(ScriptPartType::Dialogue,
                     isType(paragraph, kDialogue) ? cut : u"    "_s + cut, currentCharacter);
            taken = true;
        }
        if (!taken && !cut.isEmpty()) {
            if (const qint64 type = plainPartType(paragraph)) {
                closeOpenDialogue();
                makePart(type, type == ScriptPartType::Action && isType(paragraph, u"General"_s)
                                   ? trimmedOfBlanks(cut)
                                   : cut);
            }
        }
        // The page may change only after the old page's parts are made, because makePart stamps
        // them with currentPage.
        countPage(page.pageNumber);
        // closeDialogue may have closed the block above; it is opened again so that the rest goes
        // on under the same speaker on the new page.
        if (isType(paragraph, kDialogue))
            dialogueOpen = true;
        position += k;
    }

    void withSceneNumbersParagraph(XMLScriptParagraph &paragraph, qint64 &position)
    {
        const QList<XMLScriptPageOffset> &pages = *script.m_pageOffsets;
        // Skipped notes do not move position, so in these files the page offsets are followed as
        // if the notes were absent.
        if (script.m_finalDraftVersion != 1 && paragraph.paragraphType == u"ScriptNote")
            return;
        for (const XMLScriptPageOffset &page : pages) {
            if (page.offset != position)
                continue;
            // The break falls exactly between two paragraphs, so the dialogue gathered so far
            // still belongs to the page that ends here.
            closeOpenDialogue();
            countPage(page.pageNumber);
            break;
        }
        paragraphText = paragraph.text;
        if (!trimmedOfBlanks(paragraph.sceneNumber).isEmpty()) {
            closeOpenDialogue();
            newScene(paragraph);
        }
        if (position > 0) {
            for (const XMLScriptPageOffset &page : pages) {
                if (page.offset > position && page.offset < position + paragraphText.size())
                    breakInsideParagraph(paragraph, page, position);
            }
        }
        // position follows the same character count as the page offsets: 10 characters with a
        // paragraph break move it by 11. Notes and dual dialogue take a fixed width whatever their
        // text. After a split, only the remaining text is added, since position has already passed
        // the cut. This must come before byType, which empties paragraphText at a character line.
        if (isType(paragraph, u"ScriptNote"_s))
            position += 2;
        else if (isType(paragraph, u"DualDialogue"_s))
            position += paragraph.includesParagraphBreak ? 3 : 2;
        else
            position += paragraphText.size() + (paragraph.includesParagraphBreak ? 1 : 0);
        // An omitted paragraph takes up two more positions per omitted scene, so 3 scenes add 6.
        if (paragraph.omitted)
            position += 2 * paragraph.numberOfOmittedScenes;

        byType(paragraph);
    }

    void withoutSceneNumbersParagraph(XMLScriptParagraph &paragraph)
    {
        paragraphText = paragraph.text;
        // A scene starts at a heading, or where the Final Draft export marks
        // the first paragraph of a scene card whose script has no heading.
        if (paragraph.paragraphType == u"Scene Heading" || !paragraph.boardEntityUUID.isEmpty()) {
            currentPage = paragraph.sceneStartingPageNumber;
            closeOpenDialogue();
            newScene(paragraph);
        }
        byType(paragraph);
    }

    // The part a paragraph makes, by its type (first match wins).
    void byType(XMLScriptParagraph &paragraph)
    {
        // Dialogue and parentheticals extend the open block; other types end it, including notes
        // and headings that make no part here themselves.
        if (dialogueOpen && paragraph.paragraphType != u"Parenthetical"
            && paragraph.paragraphType != kDialogue)
            closeDialogue();

        if (isType(paragraph, u"Action"_s) || (!withSceneNumbers && isType(paragraph, u"Shot"_s))) {
            makePart(ScriptPartType::Action, paragraphText);
            dialogueOpen = false;
        } else if (isType(paragraph, u"Transition"_s)) {
            makePart(ScriptPartType::Transition, paragraphText);
            dialogueOpen = false;
        } else if (isType(paragraph, u"Character"_s)) {
            characterLine();
        } else if (isType(paragraph, u"Parenthetical"_s)) {
            if (!dialogue.isEmpty())
                dialogue += u'\n';
            // The variants place the line break differently: with numbers the next line adds it,
            // without them it is written at once. "(beat)" followed by "Hi" gives the same two
            // lines in both.
            dialogue += u"    "_s + paragraphText + (withSceneNumbers ? u""_s : u"\n"_s);
            dialogueOpen = true;
        } else if (isType(paragraph, kDialogue)) {
            if (!withSceneNumbers) {
                // The parenthetical form ends in its own line break; two lines
                // of dialogue in a row must not run together.
                if (!dialogue.isEmpty() && !dialogue.endsWith(u'\n'))
                    dialogue += u'\n';
                dialogue += paragraphText;
                dialogueOpen = true;
            } else if (!paragraphText.isEmpty()) {
                if (!dialogue.isEmpty())
                    dialogue += u'\n';
                dialogue += paragraphText;
                dialogueOpen = true;
            }
        } else if (isType(paragraph, u"General"_s) && (!withSceneNumbers || !paragraphText.isEmpty())) {
            if (withSceneNumbers)
                makePart(ScriptPartType::Action, trimmedOfBlanks(paragraphText));
            else
                makePart(ScriptPartType::General, paragraphText);
            dialogueOpen = false;
        } else if (withSceneNumbers && isType(paragraph, u"Shot"_s)) {
            makePart(ScriptPartType::Action, paragraphText);
            dialogueOpen = false;
        } else if (isType(paragraph, u"DualDialogue"_s)) {
            dualDialogue(paragraph);
        } else if (isType(paragraph, u"Show/Ep. Title"_s)) {
            // Nothing of the episode title goes into the scenes.
        } else {
            // Scene headings arrive here as well; their part was made in newScene, and they match
            // no act type.
            actParagraph(paragraph);
        }
    }
};

qint64 XMLParsedScript::determineScenesAndScriptParts()
{
    if (!m_isFinalDraft || !m_isScript)
        return kNotThisProgram;
    const QList<XMLScriptParagraph> &paragraphs = m_paragraphs.value_or(QList<XMLScriptParagraph>());
    const bool numbered = std::any_of(paragraphs.begin(), paragraphs.end(), [](const auto &p) {
        return !p.sceneNumber.isEmpty();
    });
    // Returning before the step is created leaves earlier results alone. sceneStepCode recognises
    // this code and can run the variant without numbers instead.
    if (!numbered)
        return kNoSceneNumbers;
    if (pageOffsetCount() == 0)
        return kNoLockedPages;

    SceneStep step(*this, true);
    qint64 position = 0;
    // The list can be dereferenced here, because a numbered paragraph was found in it above.
    for (XMLScriptParagraph &paragraph : *m_paragraphs)
        step.withSceneNumbersParagraph(paragraph, position);
    // No paragraph follows to end the last speech, so it has to be closed here or it would be
    // lost.
    step.closeOpenDialogue();
    return kFinished;
}

qint64 XMLParsedScript::determineScenesAndScriptPartsWithoutSceneNumbers()
{
    if (!m_isFinalDraft || !m_isScript)
        return kNotThisProgram;
    SceneStep step(*this, false);
    // A file without paragraphs still finishes normally, with empty lists of scenes and parts.
    if (m_paragraphs) {
        for (XMLScriptParagraph &paragraph : *m_paragraphs)
            step.withoutSceneNumbersParagraph(paragraph);
    }
    step.closeOpenDialogue();
    return kFinished;
}
