/*
 * Turns an export model of a story into the bytes of a Final Draft XML document and writes them to
 * a path. The work has two passes: ContentBuilder first walks the board objects into a flat list
 * of paragraphs, gathering cue extensions, transitions and times of day on the way, and
 * documentBytes then streams that result as XML. The gathering has to be complete before writing
 * starts, because the SmartType lists are written from it after the content.
 * exportStoryToFinalDraftFile wraps the bytes in an atomic file write and reports the outcome as a
 * message key.
 */
#include "interchange/FinalDraftWriter.h"

#include "interchange/ParagraphStyles.h"

#include <QXmlStreamWriter>

#include <initializer_list>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// One paragraph of the output. The page, title and board-entity UUID reach the file only when
// hasSceneProperties is set.
struct FdxParagraph {
    QString type;
    QString text;
    bool hasSceneProperties = false;
    qint64 page = 0;
    QString title;
    QString boardEntityUUID;
};

// Texts that are written once each, in order of first appearance.
class DistinctList
{
public:
    void add(const QString &text)
    {
        // Dropping empty texts here lets callers add the result of a helper unchecked, such as a
        // cue without an extension. The comparison is case-sensitive, so "Cut to:" and "CUT TO:"
        // would both be kept.
        if (!text.isEmpty() && !m_items.contains(text))
            m_items.append(text);
    }
    const QStringList &items() const { return m_items; }

private:
    QStringList m_items;
};

// Everything from the first "(" at index 2 or later, kept as one text: "EDWARD (V.O.) (CONT'D)"
// gives "(V.O.) (CONT'D)". A bracket at index 0 or 1 does not start an extension, so a cue of just
// "(V.O.)" gives an empty text.
QString extensionOfCue(const QString &cue)
{
    if (cue.size() < 2)
        return {};
    const qsizetype open = cue.indexOf(u'(', 2);
    return open < 0 ? QString() : cue.mid(open);
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// The upper-cased text after the last hyphen, without spaces or tabs around it: "Int. Kitchen -
// Night " gives "NIGHT", and "INT. HOUSE - DAY - LATER" gives "LATER". A heading without a hyphen
// gives an empty text, which DistinctList ignores.
QString timeOfDayOfHeading(const QString &heading)
{
    const QString upper = heading.toUpper();
    const qsizetype dash = upper.lastIndexOf(u'-');
    if (dash < 0)
        return {};
    // The view points into the local upper, so trimming copies nothing, but the result must become
    // a QString of its own before returning.
    QStringView rest = QStringView(upper).mid(dash + 1);
    while (!rest.isEmpty() && isBlank(rest.front()))
        rest = rest.mid(1);
    while (!rest.isEmpty() && isBlank(rest.back()))
        rest.chop(1);
    return rest.toString();
}

struct FdxDocument {
    QList<FdxParagraph> content;
    DistinctList extensions;
    DistinctList transitions;
    DistinctList timesOfDay;
};

// Builds the paragraphs and lists for one model. It keeps a reference to the model, which must
// outlive it, and build may be called once per object because it moves the gathered document out.
class ContentBuilder
{
public:
    explicit ContentBuilder(const ScriptExportModel &model) : m_model(model) {}

    FdxDocument build()
    {
        const bool tv = ProjectTypeCode::isTV(m_model.projectType);
        bool first = true;
        for (const ExportBoardObject &object : m_model.objects) {
            // Skipped before the act check, so objects of other kinds neither open an act nor use
            // up the first position.
            if (object.kind != ExportBoardObject::Kind::Entity)
                continue;
            if (tv)
                writeActMarkers(object, first);
            // Cleared by every entity, scene card or not; a card that writes no scene can still
            // have opened an act above.
            first = false;
            if (object.isSceneCard())
                writeScene(object);
        }
        // writeActMarkers closes an act when the next one begins, so the last act has to be closed
        // after the loop.
        if (tv)
            append(u"End Of Act"_s, u"END "_s + m_previousActTitle.toUpper());
        return std::move(m_document);
    }

private:
    // The reference points into the content list and may dangle after the next append. Callers
    // must finish filling the paragraph before adding another.
    FdxParagraph &append(const QString &type, const QString &text)
    {
        FdxParagraph paragraph;
        paragraph.type = type;
        paragraph.text = text;
        m_document.content.append(paragraph);
        return m_document.content.last();
    }

    // Acts are compared by their UUID texts: an entity without an act continues
    // a stretch without an act instead of opening a new one each time.
    void writeActMarkers(const ExportBoardObject &object, bool first)
    {
        if (object.actUUID == m_currentAct)
            return;
        m_currentAct = object.actUUID;
        // The closing marker needs the title of the act being left, so it comes before
        // m_previousActTitle is replaced. For a half-hour show with entities in acts One, One, Two
        // the markers are Cold Opening "ONE", End Of Act "END ONE", New Act "TWO" and, from build,
        // End Of Act "END TWO".
        if (!first)
            append(u"End Of Act"_s, u"END "_s + m_previousActTitle.toUpper());
        QString markerType = u"New Act"_s;
        if (first)
            markerType = m_model.projectType == ProjectTypeCode::HalfHourTV ? u"Cold Opening"_s
                                                                          : u"Teaser"_s;
        append(markerType, object.actTitle.toUpper());
        m_previousActTitle = object.actTitle;
    }

    void addSceneProperties(FdxParagraph &paragraph, const ExportBoardObject &object)
    {
        paragraph.hasSceneProperties = true;
        paragraph.page = object.pageNumber;
        const QString &description = object.scene.description;
        // A description that is just the text "Scene Description" counts as none; the title then
        // stays empty and its attribute is omitted.
        if (!description.isEmpty() && description != u"Scene Description"_s)
            paragraph.title = description;
        paragraph.boardEntityUUID = object.boardEntityUUID;
    }

    void writeScene(const ExportBoardObject &object)
    {
        const ExportScene &scene = object.scene;
        // A scene without a script is still represented, by a single heading paragraph that
        // carries its scene properties.
        if (!scene.hasScript()) {
            FdxParagraph &heading = append(u"Scene Heading"_s, scene.sceneHeading);
            addSceneProperties(heading, object);
            if (m_model.writingStyle == 1)
                m_document.timesOfDay.add(timeOfDayOfHeading(scene.sceneHeading));
            return;
        }
        for (qsizetype i = 0; i < scene.paragraphs.size(); ++i) {
            FdxParagraph *written = writeParagraph(scene, scene.paragraphs[i]);
            // The properties belong to the scene's first paragraph, whatever its style. The null
            // check is needed because writeParagraph may write nothing.
            if (i == 0 && written)
                addSceneProperties(*written, object);
        }
    }

    // Appends the paragraph under its Final Draft type and feeds the matching SmartType list.
    // Returns null when nothing was written, for empty action or prose and for styles not listed;
    // the other styles are written even with empty text. The pointer is valid until the next
    // append.
    FdxParagraph *writeParagraph(const ExportScene &scene, const ExportParagraph &paragraph)
    {
        const QString &text = paragraph.text;
        switch (paragraph.style) {
        case ScriptStyle::kAction:
        case ScriptStyle::kProse:
            if (text.isEmpty())
                return nullptr;
            return &append(u"Action"_s, text);
        case ScriptStyle::kCharacter: {
            FdxParagraph &cue = append(u"Character"_s, text);
            m_document.extensions.add(extensionOfCue(text));
            return &cue;
        }
        case ScriptStyle::kDialogue:
            return &append(u"Dialogue"_s, text);
        case ScriptStyle::kParenthetical:
            return &append(u"Parenthetical"_s, text);
        case ScriptStyle::kTransition:
            m_document.transitions.add(text);
            return &append(u"Transition"_s, text);
        case ScriptStyle::kSceneHeading: {
            FdxParagraph &heading = append(u"Scene Heading"_s, text);
            m_document.timesOfDay.add(timeOfDayOfHeading(scene.sceneHeading));
            return &heading;
        }
        default:
            return nullptr;
        }
    }

    const ScriptExportModel &m_model;
    FdxDocument m_document;
    // Starts empty, so leading entities without an act write no marker.
    QString m_currentAct;
    QString m_previousActTitle;
};

// The attributes that differ between act marker types; writeElementSettings supplies the rest. The
// texts are read as Latin-1, and the pointers are not owned, so use string literals.
struct ActMarkerSettings {
    const char *type;
    const char *spaceBefore;
    const char *startsNewPage;
    const char *returnKey;
    const char *shortCut;
};

// An element without content, with its attributes in the order given.
void writeEmptyElement(QXmlStreamWriter &xml, const QString &name,
                       std::initializer_list<std::pair<QString, QString>> attributes)
{
    // The stream writer attaches attributes to the element just opened, so they must follow before
    // anything else is written.
    xml.writeEmptyElement(name);
    for (const auto &[attribute, value] : attributes)
        xml.writeAttribute(attribute, value);
}

void writeElementSettings(QXmlStreamWriter &xml, const ActMarkerSettings &settings)
{
    xml.writeStartElement(u"ElementSettings"_s);
    xml.writeAttribute(u"Type"_s, QString::fromLatin1(settings.type));
    writeEmptyElement(xml, u"FontSpec"_s,
                      {{u"AdornmentStyle"_s, u"0"_s}, {u"Background"_s, u"#FFFFFFFFFFFF"_s},
                       {u"Color"_s, u"#000000000000"_s}, {u"Font"_s, u"Courier Final Draft"_s},
                       {u"Size"_s, u"12"_s}, {u"Style"_s, u"Underline+AllCaps"_s}});
    writeEmptyElement(xml, u"ParagraphSpec"_s,
                      {{u"Alignment"_s, u"Center"_s}, {u"FirstIndent"_s, u"0.00"_s},
                       {u"Leading"_s, u"Regular"_s}, {u"LeftIndent"_s, u"1.00"_s},
                       {u"RightIndent"_s, u"7.50"_s},
                       {u"SpaceBefore"_s, QString::fromLatin1(settings.spaceBefore)},
                       {u"Spacing"_s, u"1"_s},
                       {u"StartsNewPage"_s, QString::fromLatin1(settings.startsNewPage)}});
    writeEmptyElement(xml, u"Behavior"_s,
                      {{u"PaginateAs"_s, u"General"_s},
                       {u"ReturnKey"_s, QString::fromLatin1(settings.returnKey)},
                       {u"ShortCut"_s, QString::fromLatin1(settings.shortCut)}});
    xml.writeEndElement();
}

void writeList(QXmlStreamWriter &xml, const QString &listName, const QString &itemName,
               const QStringList &items, const QString &separator = {})
{
    xml.writeStartElement(listName);   // an element without content is written empty
    if (!separator.isEmpty())
        xml.writeAttribute(u"Separator"_s, separator);
    for (const QString &item : items)
        xml.writeTextElement(itemName, item);
    xml.writeEndElement();
}

void writeParagraph(QXmlStreamWriter &xml, const FdxParagraph &paragraph)
{
    xml.writeStartElement(u"Paragraph"_s);
    xml.writeAttribute(u"Type"_s, paragraph.type);
    xml.writeTextElement(u"Text"_s, paragraph.text);
    if (paragraph.hasSceneProperties) {
        // Starting UserParagraphData below closes this empty element, which makes the two siblings
        // inside Paragraph, after Text.
        xml.writeEmptyElement(u"SceneProperties"_s);
        xml.writeAttribute(u"Page"_s, QString::number(paragraph.page));
        if (!paragraph.title.isEmpty())
            xml.writeAttribute(u"Title"_s, paragraph.title);
        xml.writeStartElement(u"UserParagraphData"_s);
        xml.writeEmptyElement(u"Quillmark4"_s);
        xml.writeAttribute(u"BoardEntityUUID"_s, paragraph.boardEntityUUID);
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

} // namespace

QByteArray FinalDraftWriter::documentBytes(const ScriptExportModel &model)
{
    // The paragraph styles take no part in the file; they are built as the
    // project window's other script output builds them.
    ScriptParagraphStyles styles;
    styles.configureParagraphStyles();

    const FdxDocument document = ContentBuilder(model).build();

    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument(u"1.0"_s, true);
    xml.writeStartElement(u"FinalDraft"_s);
    xml.writeAttribute(u"DocumentType"_s, u"Script"_s);
    xml.writeAttribute(u"Version"_s, u"1"_s);

    xml.writeStartElement(u"Content"_s);
    for (const FdxParagraph &paragraph : document.content)
        writeParagraph(xml, paragraph);
    xml.writeEndElement();

    // The type names must match the marker texts that writeActMarkers puts in the content, or the
    // settings would describe paragraphs the document does not use. Half-hour shows open with
    // "Cold Opening" and one-hour shows with "Teaser".
    static const ActMarkerSettings endOfAct{"End Of Act", "24", "No", "New Act", "9"};
    if (model.projectType == ProjectTypeCode::HalfHourTV) {
        writeElementSettings(xml, endOfAct);
        writeElementSettings(xml, {"New Act", "132", "Yes", "Scene Heading", ""});
        writeElementSettings(xml, {"Cold Opening", "12", "No", "Scene Heading", ""});
    } else if (model.projectType == ProjectTypeCode::OneHourTV) {
        writeElementSettings(xml, endOfAct);
        writeElementSettings(xml, {"New Act", "12", "Yes", "Scene Heading", ""});
        writeElementSettings(xml, {"Teaser", "12", "No", "Scene Heading", "F2"});
    }

    xml.writeStartElement(u"SmartType"_s);
    // Character names and locations come straight from the model, while extensions, transitions
    // and times of day are those met in the written scenes. The scene intros are fixed.
    writeList(xml, u"Characters"_s, u"Character"_s, model.characterNames);
    writeList(xml, u"Extensions"_s, u"Extension"_s, document.extensions.items());
    writeList(xml, u"Transitions"_s, u"Transition"_s, document.transitions.items());
    writeList(xml, u"SceneIntros"_s, u"SceneIntro"_s, {u"INT"_s, u"EXT"_s, u"I/E"_s}, u"."_s);
    writeList(xml, u"Locations"_s, u"Location"_s, model.locationTitles);
    writeList(xml, u"TimesOfDay"_s, u"TimeOfDay"_s, document.timesOfDay.items(), u"-"_s);
    xml.writeEndElement();

    xml.writeEndElement();
    // Characters that XML cannot carry (control characters) are left out by
    // the writer; the buffer itself cannot fail.
    xml.writeEndDocument();
    return bytes;
}

InterchangeResult FinalDraftWriter::exportStoryToFinalDraftFile(const ScriptExportModel &model,
                                                               const QString &path)
{
    QString error;
    // The whole document is built in memory before the file is touched. On failure the writer's
    // error text travels with the message key.
    if (!InterchangeFile::writeAtomically(path, documentBytes(model), &error))
        return InterchangeResult::failure(u"EXPORTFINALDRAFTFAILED"_s, error);
    return InterchangeResult::success(u"EXPORTFINALDRAFTSUCCESSFUL"_s);
}
