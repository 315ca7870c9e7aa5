/*
 * Turns script XML into import records in one forward pass: the reader passes start tags, text and
 * end tags to three handlers, which share one text buffer, one current-paragraph pointer and a set
 * of flags. Start tags set the flags and open records, text goes into the buffer when the flags
 * allow it, and end tags move the buffer into the finished record. The buffer is shared, so the
 * handler that ends a piece of text has to take or clear it before the next piece begins. main()
 * runs the parse first and then the scene step, which receives the parse's success as an argument.
 */
#include "interchange/XMLParsedScript.h"

#include "interchange/SceneStepCode.h"
#include "interchange/UntrustedXml.h"

using namespace Qt::StringLiterals;
using namespace Qt::Literals::StringLiterals;

XMLParsedScript::XMLParsedScript() = default;

XMLParsedScript::XMLParsedScript(QByteArray scriptData, bool okayWithoutSceneNumbers)
    : m_scriptData(std::move(scriptData)), m_okayWithoutSceneNumbers(okayWithoutSceneNumbers)
{
}

XMLParsedScript::~XMLParsedScript() = default;

// Fills the results directly, with no parse, so the optional lists stay absent and
// pageOffsetCount() answers 0.
std::unique_ptr<XMLParsedScript> XMLParsedScript::withImportResults(const PDFParsedScript &results)
{
    auto script = std::make_unique<XMLParsedScript>();
    script->m_scenes = results.scenes;
    script->m_scriptParts = results.scriptParts;
    script->m_pdfElements = results.elements;
    script->m_endOfActPages = results.endOfActPages;
    script->m_pageCount = results.pageCount;
    return script;
}

void XMLParsedScript::main()
{
    if (m_delegate)
        m_delegate->scriptIsReadingTheFile(*this);
    // parse() runs while the arguments are evaluated, so its results and failure key are in place
    // before the scene step starts. A failed parse goes in as false instead of returning early, so
    // a delegate that was told of the reading also gets a final code.
    const qint64 code = sceneStepCode(*this, parse(), m_okayWithoutSceneNumbers);
    if (m_delegate)
        m_delegate->scriptDidFinishWithCode(*this, code);
}

void XMLParsedScript::fail(const QString &key, const QString &detail)
{
    m_failureMessageKey = key;
    m_failureDetail = detail;
}

bool XMLParsedScript::parse()
{
    const UntrustedXml::Outcome outcome = UntrustedXml::read(
        m_scriptData, kMaximumFileSize,
        [this](const QXmlStreamReader &reader) { startElement(reader.name(), reader.attributes()); },
        [this](const QXmlStreamReader &reader) { characters(reader.text()); },
        [this](const QXmlStreamReader &reader) { endElement(reader.name()); });
    switch (outcome.refusal) {
    case UntrustedXml::Refusal::None:
        break;
    case UntrustedXml::Refusal::TooLarge:
        fail(u"FINALDRAFTFILETOOLARGE"_s, outcome.detail);
        return false;
    case UntrustedXml::Refusal::DocumentType:
        fail(u"FINALDRAFTFILEHASDOCUMENTTYPE"_s, outcome.detail);
        return false;
    // Both cases show the user the same key; only the detail text tells them apart.
    case UntrustedXml::Refusal::EntityReference:
    case UntrustedXml::Refusal::Malformed:
        fail(u"UNABLETOREADTHEFILE"_s, outcome.detail);
        return false;
    }
    // Input made up of whitespace alone counts as empty too, because trimmed() reduces it to
    // nothing.
    if (m_scriptData.trimmed().isEmpty()) {
        fail(u"UNABLETOREADTHEFILE"_s, u"the file is empty"_s);
        return false;
    }
    return true;
}

// The reader may deliver one run of text in several chunks, so text is added to the buffer and not
// assigned.
void XMLParsedScript::append(const QString &text)
{
    if (!m_currentStringValue)
        m_currentStringValue = QString();
    m_currentStringValue->append(text);
}

// Hands over the collected text and leaves the buffer absent, so the same text cannot end up in
// two records. With nothing collected the answer is an empty string.
QString XMLParsedScript::takeBuffer()
{
    QString text = m_currentStringValue.value_or(QString());
    m_currentStringValue.reset();
    return text;
}

// Points back at the innermost paragraph still open, or at nothing. The pointer does not own:
// m_paragraphsStarted does, and because it holds unique_ptrs the paragraphs keep their addresses
// when the vector grows.
void XMLParsedScript::makeTopParagraphCurrent()
{
    m_currentParagraph = m_paragraphsStarted.empty() ? nullptr : m_paragraphsStarted.back().get();
}

namespace {

// Keeps a missing attribute (nullopt) apart from one that is present but empty, so callers can
// leave an earlier value alone when the attribute is missing.
std::optional<QString> attribute(const QXmlStreamAttributes &attributes, QLatin1StringView name)
{
    if (!attributes.hasAttribute(name))
        return std::nullopt;
    return attributes.value(name).toString();
}

} // namespace

void XMLParsedScript::startElement(QStringView name, const QXmlStreamAttributes &attributes)
{
    // Inside an omitted scene or a script note no nested start tag has any effect. endElement()
    // clears these flags at the matching end tag.
    if (m_isOmitted || m_inScriptNote)
        return;
    if (name == u"TitlePage") {
        m_ignoreTitlePage = true;
    } else if (name == u"ScriptNote") {
        m_inScriptNote = true;
        return;
    } else if (name == u"FinalDraft") {
        m_isFinalDraft = true;
        m_isScript = attributes.value("DocumentType"_L1) == u"Script";
        // toLongLong() answers 0 for text that is not a whole number, so such a Version is stored
        // as 0.
        if (auto version = attribute(attributes, "Version"_L1))
            m_finalDraftVersion = version->toLongLong();
        return;
    }
    if (name == u"Quillmark4") {
        // Only a present attribute sets a UUID: the element inside each scene's
        // paragraph data carries none and must not wipe the document's.
        if (auto story = attribute(attributes, "StoryUUID"_L1))
            m_storyUUID = *story;
        if (auto board = attribute(attributes, "BoardUUID"_L1))
            m_boardUUID = *board;
    }
    if (name == u"SmartType")
        m_inSmartType = true;
    // A character elsewhere (the highlighting settings, the cast) is no entry
    // of the character list.
    if ((name == u"Character" && m_inSmartType) || name == u"Location" || name == u"SceneIntro"
        || name == u"TimeOfDay" || name == u"Shot") {
        // The text of these entries sits directly in the element, without a Text child, so
        // collecting starts here. Returning now matters, because the code further down switches
        // collecting off again.
        m_okToGetCharacters = true;
        return;
    }
    // The counter goes up for title-page and summary paragraphs too. It serves to tell one
    // paragraph from the next, not to number the script's content.
    if (name == u"Paragraph") {
        ++m_paragraphCounter;
        if (!m_inSceneProperties && !m_ignoreTitlePage) {
            if (m_isDualDialog)
                startDualDialogueLine(attributes);
            else
                startContentParagraph(attributes);
            return;
        }
    }
    if (m_insideParagraphElement && name == u"Quillmark4" && m_currentParagraph)
        m_currentParagraph->boardEntityUUID = attributes.value("BoardEntityUUID"_L1).toString();
    if (m_currentParagraph && name == u"Text") {
        m_currentElementIsText = true;
        m_okToGetCharacters = true;
        return;
    }
    // Any other element stops collecting until a Text or list element turns it on again.
    m_okToGetCharacters = false;

    if (name == u"SceneProperties") {
        if (m_currentParagraph) {
            if (auto title = attribute(attributes, "Title"_L1))
                m_currentParagraph->slug = *title;
            if (auto page = attribute(attributes, "Page"_L1))
                m_currentParagraph->sceneStartingPageNumber = *page;
        }
        m_inSceneProperties = true;
    } else if (name == u"OmittedScene") {
        // The count goes up once per sibling element: two OmittedScene elements in one paragraph
        // add 2, since the first one's end tag clears m_isOmitted before the second starts.
        if (m_currentParagraph) {
            m_currentParagraph->omitted = true;
            ++m_currentParagraph->numberOfOmittedScenes;
        }
        m_isOmitted = true;
    } else if (name == u"LockedPages") {
        if (!m_pageOffsets)
            m_pageOffsets.emplace();
    } else if (name == u"LockedPage") {
        m_currentPageOffset = XMLScriptPageOffset{attributes.value("PageNumber"_L1).toString(),
                                                  attributes.value("Position"_L1).toLongLong()};
    } else if (name == u"SceneIntros") {
        if (!m_intExts)
            m_intExts.emplace();
        m_sceneIntroSeparator = attribute(attributes, "Separator"_L1);
    } else if (name == u"TimesOfDay") {
        if (!m_timesOfDay)
            m_timesOfDay.emplace();
        m_timesOfDaySeparator = attribute(attributes, "Separator"_L1);
    } else if (name == u"ElementSettings") {
        // Each ElementSettings starts a fresh record. It joins the list when its ParagraphSpec
        // ends, so settings without a ParagraphSpec leave no entry.
        if (!m_scriptElements)
            m_scriptElements.emplace();
        m_currentElement.emplace();
        if (auto type = attribute(attributes, "Type"_L1))
            m_currentElement->setElementType(*type);
    } else if (name == u"ParagraphSpec") {
        if (!m_currentElement)
            return;
        if (auto left = attribute(attributes, "LeftIndent"_L1))
            m_currentElement->setLeftIndent(left->toFloat());
        if (auto right = attribute(attributes, "RightIndent"_L1))
            m_currentElement->setRightIndent(right->toFloat());
        if (auto alignment = attribute(attributes, "Alignment"_L1))
            m_currentElement->setAlignment(*alignment);
        if (auto before = attribute(attributes, "SpaceBefore"_L1))
            m_currentElement->setSpaceBefore(before->toLongLong());
    } else if (name == u"Characters") {
        if (!m_characters)
            m_characters.emplace();
    } else if (name == u"Locations") {
        if (!m_locations)
            m_locations.emplace();
    } else if (name == u"DualDialogue") {
        // From here the lines of both speakers gather in one separate record, which becomes the
        // current paragraph. An enclosing Paragraph stays in m_paragraphsStarted and becomes
        // current again when the dual dialogue closes.
        m_isDualDialog = true;
        m_dualParagraph = std::make_unique<XMLScriptParagraph>();
        m_dualParagraph->paragraphType = u"DualDialogue"_s;
        m_currentParagraph = m_dualParagraph.get();
    }
}

void XMLParsedScript::startContentParagraph(const QXmlStreamAttributes &attributes)
{
    m_insideParagraphElement = true;
    if (!m_paragraphs)
        m_paragraphs.emplace();
    // Drops text left over from before this paragraph, which would otherwise begin its text.
    m_currentStringValue.reset();
    auto paragraph = std::make_unique<XMLScriptParagraph>();
    if (auto type = attribute(attributes, "Type"_L1))
        paragraph->paragraphType = *type;
    m_allCaps = attributes.value("Style"_L1) == u"AllCaps";
    // A number containing CONT in any letter case marks a continuation and is not stored: "12" is
    // kept, "12 Cont." is not.
    if (auto number = attribute(attributes, "Number"_L1)) {
        if (!number->toUpper().contains(u"CONT"_s))
            paragraph->sceneNumber = *number;
    }
    paragraph->leftIndent = attributes.value("LeftIndent"_L1).toFloat();
    paragraph->rightIndent = attributes.value("RightIndent"_L1).toFloat();
    // The raw pointer is taken before the move; the move hands over ownership but leaves the
    // object where it is.
    m_currentParagraph = paragraph.get();
    m_paragraphsStarted.push_back(std::move(paragraph));
    m_okToGetCharacters = true;
}

// Reuses the one dual record for each line, changing its type as it goes. For A "Hi", B "Yo": the
// first Character line takes an empty buffer, "Hi" then collects, the second Character line stores
// "Hi" as leftDialogue, and "Yo" waits in the buffer until DualDialogue ends.
void XMLParsedScript::startDualDialogueLine(const QXmlStreamAttributes &attributes)
{
    m_insideParagraphElement = true;
    if (auto type = attribute(attributes, "Type"_L1)) {
        m_dualParagraph->paragraphType = *type;
        // The first speaker's lines are complete when the second speaker begins.
        if (*type == u"Character" && m_dualParagraph->rightCharacter.isEmpty())
            m_dualParagraph->leftDialogue = takeBuffer().trimmed();
    }
    m_okToGetCharacters = true;
}

void XMLParsedScript::characters(QStringView chunk)
{
    if (!m_okToGetCharacters || m_inScriptNote)
        return;
    // With no paragraph open, the text belongs to a list entry and is taken as it stands.
    if (!m_currentParagraph) {
        append(chunk.toString());
        return;
    }
    // Skips the whitespace and line breaks that lie between the child elements of a paragraph.
    if (!m_currentElementIsText)
        return;
    // A paragraph styled in capitals has all of its text in capitals.
    if (m_allCaps && !m_isDualDialog && !m_inSceneProperties) {
        append(chunk.toString().toUpper());
        m_lastParagraphCounter = m_paragraphCounter;
        return;
    }
    if (m_inSceneProperties) {
        append(chunk.toString());
        return;
    }
    const QString &type = m_currentParagraph->paragraphType;
    if (type == u"Scene Heading" || type == u"Character" || type == u"Transition") {
        append(chunk.toString().toUpper());
        return;
    }
    if (!m_isDualDialog) {
        append(chunk.toString());
        m_lastParagraphCounter = m_paragraphCounter;
        return;
    }
    // In dual dialogue a parenthetical gets a line of its own, indented by five spaces: "(beat)"
    // after "Hi" gives "Hi", a line break, the indented "(beat)" and another line break.
    if (type == u"Parenthetical") {
        if (m_currentStringValue && !m_currentStringValue->isEmpty())
            append(u"\n"_s);
        append(u"     "_s + chunk.toString() + u"\n"_s);
    } else if (type == u"Dialogue") {
        // A line break goes in only when a new paragraph begins. Paragraphs "Hi" and "Yo" become
        // two lines, while two Text runs of one paragraph join directly.
        if (m_lastParagraphCounter != m_paragraphCounter && m_currentStringValue
            && !m_currentStringValue->isEmpty())
            append(u"\n"_s);
        append(chunk.toString());
    }
    m_lastParagraphCounter = m_paragraphCounter;
}

void XMLParsedScript::endElement(QStringView name)
{
    // Mirrors the skipping in startElement(): end tags inside an omitted scene must not close
    // paragraphs or records whose start was ignored.
    if (m_isOmitted) {
        if (name == u"OmittedScene")
            m_isOmitted = false;
        return;
    }
    if (name == u"OmittedScene")
        return;
    if (name == u"TitlePage") {
        m_ignoreTitlePage = false;
        return;
    }
    if (name == u"ScriptNote") {
        // A note leaves a marker holding just its type. It is appended while any enclosing
        // paragraph is still open, so it comes before that paragraph in the list. A note ahead of
        // the first content paragraph leaves no marker.
        if (m_paragraphs) {
            XMLScriptParagraph note;
            note.paragraphType = u"ScriptNote"_s;
            m_paragraphs->append(note);
        }
        m_inScriptNote = false;
        return;
    }
    if (m_inScriptNote)
        return;
    if (name == u"LockedPage") {
        if (m_pageOffsets && m_currentPageOffset)
            m_pageOffsets->append(*m_currentPageOffset);
        return;
    }
    if (name == u"SmartType") {
        m_inSmartType = false;
        return;
    }
    std::optional<QStringList> *list = nullptr;
    if (name == u"SceneIntro")
        list = &m_intExts;
    else if (name == u"TimeOfDay")
        list = &m_timesOfDay;
    else if (name == u"Character" && m_inSmartType)
        list = &m_characters;
    else if (name == u"Location")
        list = &m_locations;
    if (list) {
        // The buffer is emptied even when the list is absent, so that this entry's text does not
        // run into the next one.
        const QString entry = takeBuffer().trimmed();
        if (*list)
            (*list)->append(entry);
        return;
    }
    if (name == u"ParagraphSpec") {
        if (m_scriptElements && m_currentElement)
            m_scriptElements->append(*m_currentElement);
        return;
    }
    if (name == u"Shot") {
        // The text of a Shot entry is collected but not kept.
        m_currentStringValue.reset();
        return;
    }
    if (name == u"SceneProperties") {
        m_inSceneProperties = false;
        return;
    }
    if (name == u"Paragraph" && !m_ignoreTitlePage) {
        endParagraph();
        return;
    }
    if (name == u"Text") {
        // The buffer stays as it is, which is how several Text runs add up to one paragraph text.
        m_currentElementIsText = false;
        return;
    }
    if (name == u"DualDialogue" && m_dualParagraph) {
        m_dualParagraph->rightDialogue = takeBuffer().trimmed();
        // The type still holds that of the last line read, such as Dialogue, and is set back
        // before the record is copied into the list.
        m_dualParagraph->paragraphType = u"DualDialogue"_s;
        if (!m_paragraphs)
            m_paragraphs.emplace();
        m_paragraphs->append(*m_dualParagraph);
        m_dualParagraph.reset();
        makeTopParagraphCurrent();
        m_isDualDialog = false;
        m_okToGetCharacters = false;
    }
}

// Closes a paragraph according to where it stands. The summary case is tested first because the
// scene's own paragraph is still open and current then, and must not be finished by its summary.
void XMLParsedScript::endParagraph()
{
    if (m_inSceneProperties) {
        // A summary paragraph of the scene joins its slug.
        if (m_currentParagraph)
            m_currentParagraph->slug += u"\n"_s + takeBuffer();
        m_currentStringValue.reset();
        m_currentElementIsText = false;
        m_insideParagraphElement = false;
        return;
    }
    if (!m_currentParagraph) {
        m_currentStringValue.reset();
        makeTopParagraphCurrent();
        m_currentElementIsText = false;
        m_okToGetCharacters = false;
        m_insideParagraphElement = false;
        return;
    }
    if (m_isDualDialog) {
        m_currentParagraph->isDualDialog = true;
        // Only a speaker's name is taken here. Dialogue and parentheticals stay in the buffer
        // until the next speaker begins or DualDialogue ends.
        if (m_currentParagraph->paragraphType == u"Character") {
            const QString speaker = takeBuffer().trimmed();
            if (m_currentParagraph->leftCharacter.isEmpty())
                m_currentParagraph->leftCharacter = speaker;
            else
                m_currentParagraph->rightCharacter = speaker;
        }
        m_currentElementIsText = false;
        m_insideParagraphElement = false;
        return;
    }
    m_currentParagraph->text = takeBuffer();
    m_currentParagraph->includesParagraphBreak = true;
    // The list was created when this paragraph started. The copy has to come before the erase
    // below, which destroys the original; m_currentParagraph is then set anew so that it does not
    // point at the destroyed object. Nested paragraphs are listed in the order in which they end,
    // inner before outer.
    m_paragraphs->append(*m_currentParagraph);
    auto started = std::find_if(m_paragraphsStarted.begin(), m_paragraphsStarted.end(),
                                [this](const auto &p) { return p.get() == m_currentParagraph; });
    if (started != m_paragraphsStarted.end())
        m_paragraphsStarted.erase(started);
    makeTopParagraphCurrent();
    m_allCaps = false;
    m_currentElementIsText = false;
    m_okToGetCharacters = false;
    m_insideParagraphElement = false;
}

// Counts on from the last scene, not from the highest ID, so new IDs are unique only while the
// list is in ascending order: a last ID of 7 gives 8, an empty list gives 1.
qint64 XMLParsedScript::nextSceneID() const
{
    return m_scenes.isEmpty() ? 1 : m_scenes.last().sceneID + 1;
}

// Follows the same rule as nextSceneID(), with a count of its own for script parts.
qint64 XMLParsedScript::nextScriptPartID() const
{
    return m_scriptParts.isEmpty() ? 1 : m_scriptParts.last().scriptPartID + 1;
}
