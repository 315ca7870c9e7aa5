/*
 * Reads a MovieMagicScreenwriter XML script in two passes and builds its scenes, script parts,
 * element indents and end-of-act pages. parse() streams the XML: startElement() decides which text
 * to gather, endElement() files it in the open style element, list or paragraph, and
 * endParagraph() moves the paragraphs worth keeping to m_paragraphs. determine() then walks these
 * in file order and fills m_results, so it needs a completed parse(). main() hands the outcome of
 * parse() to sceneStepCode() and reports the resulting code to the delegate, while
 * parseScriptData() goes straight to the pass that relies on scene numbers.
 */
#include "interchange/MMXMLParsedScript.h"

#include "interchange/ImportNumbers.h"
#include "interchange/SceneStepCode.h"
#include "interchange/UntrustedXml.h"
#include "platform/StringTable.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

bool is(QStringView name, QStringView wanted)
{
    return name.compare(wanted, Qt::CaseInsensitive) == 0;
}

bool isAnyOf(QStringView name, std::initializer_list<QStringView> wanted)
{
    for (QStringView w : wanted) {
        if (is(name, w))
            return true;
    }
    return false;
}

struct StyleElement {
    QStringView element;
    QStringView type;
    QStringView alignment;
};

// Links a style element's name to the element type and alignment it stands for. determine() looks
// for some of these type strings again in kElementKinds, so a type renamed here alone would vanish
// from the results.
constexpr StyleElement kStyles[] = {
    {u"ActionStyle", u"Action", u"Left"},
    {u"SceneStyle", u"Scene Heading", u"Left"},
    {u"DialogueStyle", u"Dialogue", u"Left"},
    {u"CharNameStyle", u"Character", u"Left"},
    {u"TransitionStyle", u"Transition", u"Right"},
    {u"ParenthStyle", u"Parenthetical", u"Left"},
    {u"ShotStyle", u"Shot", u"Left"},
    {u"ActInfoStyle", u"New Act", u"Center"},
    {u"SceneInfoStyle", u"Scene Info", u"Left"},
    {u"NoteStyle", u"Note", u"Left"},
    {u"TitleStyle", u"Title", u"Center"},
};

const StyleElement *styleOf(QStringView name)
{
    for (const StyleElement &style : kStyles) {
        if (is(name, style.element))
            return &style;
    }
    return nullptr;
}

// Paragraph types that set the current page in determine(); endParagraph() also exempts them from
// the test for omitted scenes.
constexpr std::initializer_list<QStringView> kPageBreaks = {
    u"Page Break", u"Forced Page Break", u"Locked Page Break", u"Double Locked Page Break",
    u"A-Page Break"};

ScriptImportScriptElement styleElement(const QString &type, const QString &alignment)
{
    ScriptImportScriptElement element;
    element.setElementType(type);
    element.setAlignment(alignment);
    return element;
}

// Tenths of an inch, as the file gives indents.
float tenths(const QString &text)
{
    // The leading whole number alone counts: "15" gives 1.5, and text without a number gives 0.
    return float(ImportNumbers::leadingInteger(text)) / 10;
}

QStringList omitMarkersOfStringTable()
{
    QStringList markers;
    for (const QString &key :
         {u"OMIT"_s, u"OMIT2"_s, u"OMIT3"_s, u"OMIT4"_s, u"OMIT5"_s, u"OMIT6"_s})
        markers.append(localizedString(key));
    return markers;
}

} // namespace

// Without a given list, the omit markers come from the string table at construction. A given list
// replaces them entirely, so an empty one turns the detection of omitted scenes off.
MMXMLParsedScript::MMXMLParsedScript(QByteArray scriptData, bool okayWithoutSceneNumbers,
                                     std::optional<QStringList> omitMarkers)
    : m_scriptData(std::move(scriptData)), m_okayWithoutSceneNumbers(okayWithoutSceneNumbers),
      m_omitMarkers(omitMarkers ? *omitMarkers : omitMarkersOfStringTable())
{
}

void MMXMLParsedScript::main()
{
    if (m_delegate)
        m_delegate->scriptIsReadingTheFile(*this);
    const qint64 code = sceneStepCode(*this, parse(), m_okayWithoutSceneNumbers);
    if (m_delegate)
        m_delegate->scriptDidFinishWithCode(*this, code);
}

qint64 MMXMLParsedScript::parseScriptData()
{
    return parse() ? determineScenesAndScriptParts() : kParseFailed;
}

bool MMXMLParsedScript::parse()
{
    m_characterExtensions.clear();
    const UntrustedXml::Outcome outcome = UntrustedXml::read(
        m_scriptData, kMaximumFileSize,
        [this](const QXmlStreamReader &reader) { startElement(reader.name()); },
        [this](const QXmlStreamReader &reader) {
            // Appends rather than assigns, because the stream reader may report one element's text
            // in several pieces, for instance around a CDATA section.
            if (m_okToGetCharacters)
                m_currentStringValue = collected() + reader.text().toString();
        },
        [this](const QXmlStreamReader &reader) { endElement(reader.name()); });
    m_failureDetail = outcome.detail;
    return outcome.ok();
}

void MMXMLParsedScript::collect(bool keep)
{
    m_okToGetCharacters = true;
    if (!keep)
        m_currentStringValue.reset();
}

void MMXMLParsedScript::startElement(QStringView name)
{
    // A start tag stops the gathering until a branch below turns it on again, so text directly
    // inside an element that no branch handles isn't picked up.
    m_okToGetCharacters = false;
    // The empty branch for !inParagraph further down ends the chain outside a paragraph, so the
    // branches after it may dereference m_currentParagraph.
    const bool inParagraph = m_currentParagraph.has_value();
    const bool inLists = m_inSceneTexts || m_inCharacterExtensions || m_inTimesOfDay;
    if (is(name, u"MovieMagicScreenwriter")) {
        m_isMovieMagic = true;
    } else if (is(name, u"NumOfTimeDashes")) {
        collect();
    } else if (is(name, u"DocumentStyles")) {
    } else if (const StyleElement *style = styleOf(name)) {
        m_currentElement = styleElement(style->type.toString(), style->alignment.toString());
        m_currentStringValue.reset();
    } else if (is(name, u"LeftColCharNameIndents")) {
        m_currentElement = styleElement(u"Dual Dialogue Left"_s, u"Left"_s);
        m_inLeftColCharNameIndent = true;
    } else if (is(name, u"RightColCharNameIndents")) {
        m_currentElement = styleElement(u"Dual Dialogue Right"_s, u"Left"_s);
        m_inRightColCharNameIndent = true;
    } else if (isAnyOf(name, {u"LM", u"RM"}) && m_currentElement) {
        collect();
    } else if (name == u"LB") {
        collect();
    } else if (isAnyOf(name, {u"LeftIndent", u"RightIndent"})
               && (m_inLeftColCharNameIndent || m_inRightColCharNameIndent)) {
        collect();
    } else if (is(name, u"SceneTexts")) {
        m_inSceneTexts = true;
    } else if (is(name, u"Extensions")) {
        m_inCharacterExtensions = true;
    } else if (is(name, u"TimesOfDay")) {
        m_inTimesOfDay = true;
    } else if (is(name, u"Text") && inLists) {
        collect();
    } else if (is(name, u"Elem")) {
    } else if (is(name, u"Paragraph")) {
        m_currentParagraph = XMLScriptParagraph();
    } else if (!inParagraph) {
    } else if (isAnyOf(name, {u"Type", u"ActInfoNumber", u"SceneNumber", u"ScenePageCount",
                              u"PageNumber", u"Ext"})) {
        collect();
    } else if (is(name, u"ElementText")) {
        collect();
        m_inElementText = true;
    } else if (is(name, u"Text") && m_inElementText) {
        collect(true);  // all runs of the element text join
    } else if (is(name, u"LM") && is(m_currentParagraph->paragraphType, u"Character")) {
        // Reached only when Type has already closed with "Character" in this paragraph; an indent
        // that comes before its Type is ignored.
        collect();
    }
}

void MMXMLParsedScript::endElement(QStringView name)
{
    const QString value = collected();
    const QString trimmed = value.trimmed();
    if (is(name, u"NumOfTimeDashes")) {
        m_numberOfTimeOfDayDashes = ImportNumbers::leadingInteger(value);
        // The separator is the dashes themselves, so 2 gives "--"; a negative count is raised to 0
        // and gives an empty separator.
        m_timesOfDaySeparator = QString(std::max<qint64>(m_numberOfTimeOfDayDashes, 0), u'-');
        m_currentStringValue.reset();
    } else if (const StyleElement *style = styleOf(name);
               style || isAnyOf(name, {u"LeftColCharNameIndents", u"RightColCharNameIndents"})) {
        if (!m_currentElement)
            return;
        m_scriptElements.append(*m_currentElement);
        if (style && is(style->element, u"ActInfoStyle")) {
            // The file's one act style serves three element types: New Act, added above, and these
            // two, whose indents are cut to whole inches, so 1.5 becomes 1.
            for (const QString &type : {u"End of Act"_s, u"Teaser"_s}) {
                ScriptImportScriptElement extra = styleElement(type, u"Center"_s);
                extra.setLeftIndent(std::trunc(m_currentElement->leftIndent()));
                extra.setRightIndent(std::trunc(m_currentElement->rightIndent()));
                m_scriptElements.append(extra);
            }
        }
        m_currentElement.reset();
        m_inLeftColCharNameIndent = false;
        m_inRightColCharNameIndent = false;
    } else if (is(name, u"LM") && m_currentElement) {
        m_currentElement->setLeftIndent(tenths(value));
    } else if (is(name, u"RM") && m_currentElement) {
        m_currentElement->setRightIndent(tenths(value));
    } else if (name == u"LB" && m_currentElement) {
        // Tenths of a line, at 12 points a line.
        m_currentElement->setSpaceBefore(
            qint64(double(ImportNumbers::leadingInteger(value)) / 10 * 12));
    } else if (is(name, u"LeftIndent") && m_currentElement) {
        m_currentElement->setLeftIndent(tenths(value));
    } else if (is(name, u"RightIndent") && m_currentElement) {
        m_currentElement->setRightIndent(tenths(value));
    } else if (is(name, u"SceneTexts")) {
        m_inSceneTexts = false;
    } else if (is(name, u"Extensions")) {
        m_inCharacterExtensions = false;
    } else if (is(name, u"TimesOfDay")) {
        m_inTimesOfDay = false;
    } else if (is(name, u"Elem")) {
        if (trimmed.isEmpty())
            return;
        if (m_inSceneTexts)
            m_intExts.append(trimmed);
        else if (m_inCharacterExtensions)
            m_characterExtensions.append(trimmed);
        else if (m_inTimesOfDay)
            m_timesOfDay.append(trimmed);
    } else if (is(name, u"Paragraph")) {
        endParagraph();
    } else if (!m_currentParagraph) {
    } else if (is(name, u"Type")) {
        m_currentParagraph->paragraphType = trimmed;
    } else if (is(name, u"ElementText")) {
        // Assigns the text, whereas ActInfoNumber and Ext append to it, so their additions last
        // only when they close after ElementText.
        m_currentParagraph->text = trimmed;
        m_currentStringValue.reset();
        m_inElementText = false;
    } else if (is(name, u"ActInfoNumber")) {
        m_currentParagraph->text += value;
    } else if (is(name, u"SceneNumber")) {
        m_currentParagraph->sceneNumber = trimmed;
    } else if (is(name, u"ScenePageCount")) {
        m_currentParagraph->pageCount = trimmed;
    } else if (is(name, u"PageNumber")) {
        m_currentParagraph->sceneStartingPageNumber = trimmed;
    } else if (is(name, u"LM") && m_currentParagraph->paragraphType == u"Character") {
        // A cue at the indent of a dual-dialogue column is that column's cue.
        const float indent = tenths(value);
        // Needs the style elements to precede the paragraphs in the file. Comparing floats with ==
        // works here because both sides come from tenths(): the same whole number, say 15, gives
        // the same 1.5.
        for (const ScriptImportScriptElement &element : std::as_const(m_scriptElements)) {
            if ((element.elementType() == u"Dual Dialogue Left"
                 || element.elementType() == u"Dual Dialogue Right")
                && element.leftIndent() == indent) {
                m_currentParagraph->paragraphType = element.elementType();
                break;
            }
        }
    } else if (is(name, u"Ext") && m_currentParagraph->paragraphType == u"Character"
               && trimmed.size() >= 7 && trimmed.startsWith(u"UserExt")) {
        // Extensions are numbered from 1: with "V.O." and "O.S." in the list, "UserExt2" adds "
        // (O.S.)" to the cue. A missing number reads as 0 and fails the range check, as does one
        // past the end.
        const qint64 n = ImportNumbers::leadingInteger(trimmed.mid(7));
        if (n >= 1 && n <= m_characterExtensions.size())
            m_currentParagraph->text += u" (%1)"_s.arg(m_characterExtensions[n - 1]);
    }
}

void MMXMLParsedScript::endParagraph()
{
    // Taken out and reset first, so that the early return for dropped types leaves no paragraph
    // open either.
    XMLScriptParagraph paragraph = std::move(*m_currentParagraph);
    m_currentParagraph.reset();
    const QString &type = paragraph.paragraphType;
    if (type.isEmpty() || type == u"Scene Info" || type == u"Outline" || type == u"Title")
        return;
    if (!isAnyOf(type, kPageBreaks)) {
        for (const QString &marker : std::as_const(m_omitMarkers)) {
            // An empty marker would match every paragraph, hence the skip. Only the marker is put
            // in capitals, so the paragraph's text must already start with capitals to match.
            if (marker.isEmpty() || paragraph.text.size() < marker.size()
                || !paragraph.text.startsWith(marker.toUpper()))
                continue;
            paragraph.omitted = true;
            // What follows the last colon extends the scene number: number 12 with a text ending
            // in ":14" becomes "12-14". With no colon, or nothing after it, the number stays as it
            // is.
            const qsizetype colon = paragraph.text.lastIndexOf(u':');
            const QString suffix = colon < 0 ? QString() : paragraph.text.mid(colon + 1);
            if (!suffix.isEmpty())
                paragraph.sceneNumber = u"%1-%2"_s.arg(paragraph.sceneNumber, suffix);
            // Stops at the first match; a second matching marker would add the suffix again.
            break;
        }
    }
    m_paragraphs.append(std::move(paragraph));
}

qint64 MMXMLParsedScript::determineScenesAndScriptParts()
{
    return determine(true);
}

qint64 MMXMLParsedScript::determineScenesAndScriptPartsWithoutSceneNumbers()
{
    return determine(false);
}

// Turns the paragraphs into the import results. With scene numbers, a scene
// starts at every numbered paragraph; without, at every heading paragraph.
qint64 MMXMLParsedScript::determine(bool withSceneNumbers)
{
    if (!m_isMovieMagic)
        return kNotThisProgram;
    const bool numbered = std::any_of(m_paragraphs.cbegin(), m_paragraphs.cend(),
                                      [](const XMLScriptParagraph &p) {
                                          return !p.sceneNumber.isEmpty();
                                      });
    // Returns before m_results is touched, so a caller can still choose the pass without scene
    // numbers.
    if (withSceneNumbers && !numbered)
        return kNoSceneNumbers;

    // Starts afresh, so a second pass doesn't add to the first. The empty element list also keeps
    // the default kinds out; only those found in the file are added.
    m_results = PDFParsedScript({}, {}, {}, 0, {});
    namespace K = ScriptElementKind;
    static const std::pair<QStringView, qint64> kElementKinds[] = {
        {u"Scene Heading", K::SceneHeading}, {u"Action", K::Action},
        {u"Dialogue", K::Dialogue},          {u"Transition", K::Transition},
        {u"Character", K::Character}};
    for (const ScriptImportScriptElement &element : std::as_const(m_scriptElements)) {
        for (const auto &[type, kind] : kElementKinds) {
            if (!is(element.elementType(), type))
                continue;
            // Turns inches into points, with the right indent measured from the right edge of an
            // 8.5 inch wide page: indents of 1.5 and 1.0 give 108 and 540.
            m_results.elements.append({kind, element.leftIndent() * 72,
                                       (8.5f - element.rightIndent()) * 72,
                                       element.spaceBefore()});
        }
    }

    // Holds for paragraphs ahead of the first page break.
    QString page = u"1"_s;
    QString act;
    // Runs on through the whole script and isn't reset on a new page, so pageOrder keeps rising
    // from part to part.
    qint64 partCounter = 0;
    qint64 sceneID = 0;
    qint64 pendingKind = 0;
    QString pendingText;
    QString character;
    auto addPart = [&](qint64 type, const QString &text) -> ScriptImportScriptPart & {
        return appendScriptPart(m_results.scriptParts, type, sceneID, page, ++partCounter, text);
    };
    // Ends a dialogue block. Text gathered with no cue before it is kept as
    // an action part.
    auto flush = [&] {
        // The kind is 0 when no cue came since the last flush. After a cue, its speech and an
        // action, a further Dialogue paragraph therefore ends up as an action part.
        if (!pendingText.isEmpty()) {
            if (pendingKind == 0)
                addPart(ScriptPartType::Action, pendingText);
            else
                addPart(pendingKind, pendingText).character = character;
        }
        pendingText.clear();
        pendingKind = 0;
    };

    for (const XMLScriptParagraph &p : std::as_const(m_paragraphs)) {
        const QString &type = p.paragraphType;
        if (isAnyOf(type, kPageBreaks)) {
            flush();
            page = p.sceneStartingPageNumber;
            // Counts only pages whose number is a plain integer: "12" reads back as "12" and
            // counts, while "12A" also reads back as "12", differs and doesn't.
            if (page == QString::number(ImportNumbers::leadingInteger(page)))
                ++m_results.pageCount;
        }
        const bool endOfAct = withSceneNumbers && is(type, u"End of Act");
        if (isAnyOf(type, {u"New Act", u"Prologue", u"Act Info"}) || endOfAct) {
            flush();
            // An act can be closed by several paragraphs on one page, so the page is listed once.
            if (!is(type, u"New Act") && p.text.toUpper().startsWith(u"END")
                && !m_results.endOfActPages.contains(page))
                m_results.endOfActPages.append(page);
            act = p.text.toUpper();
        }
        const QString &text = p.text;
        const bool heading = isAnyOf(type, {u"Scene Heading", u"Locked Scene",
                                            u"Double Locked Scene"});
        // With scene numbers, a numbered paragraph of another type, such as an action, opens a
        // scene too, with hasHeading 0 and no heading part. The flush comes before sceneID
        // changes, so that waiting dialogue stays with the earlier scene.
        if (withSceneNumbers ? !p.sceneNumber.trimmed().isEmpty() : heading) {
            flush();
            ScriptImportScene scene;
            scene.sceneID = m_results.nextSceneID();
            if (withSceneNumbers)
                scene.sceneNumber = p.sceneNumber;
            scene.scriptPageNumber = page;
            scene.act = act;
            scene.slug = p.slug;
            scene.includedFlag = p.omitted ? 0 : 1;
            // Called before the scene joins the results, with an empty number if the paragraph has
            // none.
            if (m_delegate)
                m_delegate->scriptWillParseScene(*this, p.sceneNumber);
            m_results.scenes.append(scene);
            sceneID = scene.sceneID;
            m_results.scenes.last().hasHeading = heading ? 1 : 0;
            if (heading)
                addPart(ScriptPartType::Heading, text.toUpper());
        }
        // Parentheticals and dialogue build up one speech; other types end it. This must run
        // before a new cue sets character below, or the waiting speech would be stored under the
        // next speaker's name.
        if (type != u"Parenthetical" && type != u"Dialogue")
            flush();
        if (isAnyOf(type, {u"Action", u"Shot"})) {
            addPart(ScriptPartType::Action, text);
        } else if (is(type, u"Transition")) {
            addPart(ScriptPartType::Transition, text);
        } else if (isAnyOf(type, {u"Character", u"Dual Dialogue Left", u"Dual Dialogue Right"})) {
            QString name = text;
            // Makes a curly apostrophe straight, so that both spellings of a name give the same
            // character.
            name.replace(QChar(0x2019), u'\'');
            character = name.toUpper().trimmed();
            pendingText.clear();
            pendingKind = is(type, u"Character") ? ScriptPartType::Dialogue
                                                 : ScriptPartType::DualDialogue;
        } else if (is(type, u"Parenthetical")) {
            if (!pendingText.isEmpty())
                pendingText += u'\n';
            // Puts the parenthetical on an indented line of its own: "quietly" followed by the
            // dialogue "Go." gives "    (quietly)", a line break, then "Go.".
            pendingText += u"    (%1)\n"_s.arg(text);
        } else if (is(type, u"Dialogue")) {
            pendingText += text;
        }
    }
    // A speech at the very end has no later paragraph to flush it.
    flush();
    return kFinished;
}
