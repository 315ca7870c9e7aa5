/*
 * Turns the script model into a WordprocessingML document or a plain text file. For Word,
 * LineBuilder walks the board's objects once and flattens them into styled lines, which
 * wordMLBytes then serialises without looking at the model again. The text export skips that stage
 * and appends straight to one string. Both remember the last chapter written while walking, so
 * they rely on the objects being in reading order. Both end in writeExport, which writes the
 * finished bytes atomically and reports a message key.
 */
#include "interchange/WordExport.h"

#include <QXmlStreamWriter>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString kCourier = u"Courier New"_s;
const QString kTimes = u"Times New Roman"_s;

QString fontOfWritingStyle(int writingStyle)
{
    if (writingStyle == 1)
        return kCourier;
    if (writingStyle == 2)
        return kTimes;
    // With another writing style the font is empty, and writeRun then names none.
    return {};
}

// A style code without a style becomes an empty optional, and the paragraph is later written
// without properties.
std::optional<ParagraphStyle> copyOf(const ParagraphStyle *style)
{
    return style ? std::optional<ParagraphStyle>(*style) : std::nullopt;
}

// Serves for one build: the lines are moved out at the end, and the members remember the chapter,
// act or section of the card before, so that a heading is written only where it changes.
class LineBuilder
{
public:
    LineBuilder(const ScriptExportModel &model, ScriptParagraphStyles &styles)
        : m_model(model), m_styles(styles)
    {
    }

    QList<StyledLine> build()
    {
        // The styles must be configured before the first line is added, because lines take their
        // style from them as they are appended.
        if (m_model.projectType == ProjectTypeCode::Novel)
            m_styles.configureParagraphStyles2ForWordExport();
        else
            m_styles.configureParagraphStylesForWordExport();

        bool first = true;
        for (const ExportBoardObject &object : m_model.objects) {
            // Sequences are passed over entirely in the Word document; the text export does write
            // their scenes.
            if (object.kind != ExportBoardObject::Kind::Entity)
                continue;
            // Cards that are not scene cards count here too: they write no text but can begin a
            // new act or chapter.
            writeHeading(object, first);
            first = false;
            if (object.isSceneCard())
                writeScene(object.scene);
        }
        // The last act gets no end line of its own; this line closes it.
        if (ProjectTypeCode::isTV(m_model.projectType))
            m_lines.append({u"END OF EPISODE"_s, m_styles.endOfAct, kCourier});
        return std::move(m_lines);
    }

private:
    void writeHeading(const ExportBoardObject &object, bool first)
    {
        if (m_model.storyFileType == StoryFileKind::NovelByChapter) {
            // Chapters are compared by the member story's UUID, so that one that
            // is not found does not count as a new chapter at every card.
            if (!m_hasChapter || object.sectionUUID != m_chapterUUID)
                m_lines.append({object.chapterTitle.toUpper(), m_styles.chapter,
                                fontOfWritingStyle(m_model.writingStyle)});
            // The flag tells "no chapter yet" from a chapter with an empty UUID, so a first card
            // without one still gets its heading line.
            m_hasChapter = true;
            m_chapterUUID = object.sectionUUID;
            return;
        }
        if (ProjectTypeCode::isTV(m_model.projectType)) {
            // For cards in acts A, A, B the lines are A's title, then "END OF" with A's title,
            // then B's title. The previous title is stored because the card at hand already names
            // the new act.
            if (object.actUUID == m_currentAct)
                return;
            m_currentAct = object.actUUID;
            if (!first)
                m_lines.append({u"END OF "_s + m_previousActTitle.toUpper(), m_styles.endOfAct,
                                kCourier});
            m_lines.append({object.actTitle.toUpper(), first ? m_styles.firstAct : m_styles.otherAct,
                            kCourier});
            m_previousActTitle = object.actTitle;
            return;
        }
        if (m_model.storyFileType == StoryFileKind::SingleStory
            && m_model.projectType == ProjectTypeCode::Novel) {
            // The remembered section starts out empty, so opening cards without a section write no
            // heading.
            if (object.sectionUUID != m_previousSection)
                m_lines.append({object.sectionTitle.toUpper(), m_styles.chapter, kTimes});
            m_previousSection = object.sectionUUID;
        }
    }

    void writeScene(const ExportScene &scene)
    {
        const QList<ExportParagraph> paragraphs = scene.hasActiveVersion
                                                      ? WordExport::trimmedParagraphs(scene.paragraphs)
                                                      : QList<ExportParagraph>();
        const QString font = fontOfWritingStyle(m_model.writingStyle);
        for (const ExportParagraph &paragraph : paragraphs)
            m_lines.append({paragraph.text,
                            copyOf(m_styles.styleForCode(paragraph.style, m_model.projectType)),
                            font});
        // Only a scene that has no paragraph left falls back to its heading, so an unwritten scene
        // keeps a place in the document.
        if (!paragraphs.isEmpty())
            return;

        QString heading = scene.sceneHeading.toUpper();
        if (heading.isEmpty())
            heading = u"SCENE HEADING"_s;
        if (m_model.writingStyle == 1)
            m_lines.append({heading, m_styles.action, kCourier});
        else if (m_model.writingStyle == 2)
            m_lines.append({heading, m_styles.doubleSpaced, kTimes});
        else
            m_lines.append({heading, std::nullopt, {}});
    }

    const ScriptExportModel &m_model;
    ScriptParagraphStyles &m_styles;
    QList<StyledLine> m_lines;
    bool m_hasChapter = false;
    QString m_chapterUUID;
    QString m_currentAct;
    QString m_previousActTitle;
    QString m_previousSection;
};

const QString kW = u"http://schemas.microsoft.com/office/word/2003/wordml"_s;

// The text width of the page below: a letter page of 612 points with margins
// of 36 points. Positive tail indents are measured from the leading margin.
constexpr double kTextWidth = 540;
constexpr double kMargin = 36;

// A twip is a twentieth of a point: 36 points give "720". Rounding is needed because the format
// takes whole numbers.
QString twips(double points)
{
    return QString::number(qRound(points * 20));
}

void writeParagraphProperties(QXmlStreamWriter &xml, const ParagraphStyle &style)
{
    // The children follow the order spacing, ind, jc that the schema expects. Attributes attach to
    // the element opened last, so they must be written right after it.
    xml.writeStartElement(kW, u"pPr"_s);
    xml.writeEmptyElement(kW, u"spacing"_s);
    xml.writeAttribute(kW, u"before"_s, twips(style.paragraphSpacingBefore));
    xml.writeAttribute(kW, u"after"_s, u"0"_s);
    // An extra spacing of 12 gives 240 * 24 / 12 = 480, a double-spaced line. The rule "auto" is
    // what makes Word read the value as a proportion.
    if (style.lineSpacing > 0) {
        // Extra space after a 12-point line, in 240ths of a line.
        xml.writeAttribute(kW, u"line"_s,
                           QString::number(qRound(240 * (12 + style.lineSpacing) / 12)));
        xml.writeAttribute(kW, u"line-rule"_s, u"auto"_s);
    }
    // The format wants the distance from the right margin. A tail indent of 400 gives 540 - 400 =
    // 140, one of -36 gives 36, and one of 600 would give -60, which is raised to 0 below.
    const double right = style.tailIndent > 0 ? kTextWidth - style.tailIndent : -style.tailIndent;
    xml.writeEmptyElement(kW, u"ind"_s);
    xml.writeAttribute(kW, u"left"_s, twips(style.headIndent));
    xml.writeAttribute(kW, u"right"_s, twips(std::max(0.0, right)));
    // The first line is given relative to the other lines: a head indent of 72 with a first line
    // at 36 becomes a hanging indent of 36. Equal indents write neither attribute.
    const double firstLine = style.firstLineHeadIndent - style.headIndent;
    if (firstLine > 0)
        xml.writeAttribute(kW, u"first-line"_s, twips(firstLine));
    else if (firstLine < 0)
        xml.writeAttribute(kW, u"hanging"_s, twips(-firstLine));
    QString alignment;
    switch (style.alignment) {
    case ParagraphStyle::Alignment::Center: alignment = u"center"_s; break;
    case ParagraphStyle::Alignment::Right: alignment = u"right"_s; break;
    case ParagraphStyle::Alignment::Justified: alignment = u"both"_s; break;
    case ParagraphStyle::Alignment::Left: alignment = u"left"_s; break;
    case ParagraphStyle::Alignment::Natural: break;
    }
    // Natural alignment writes nothing and leaves the choice to Word's default.
    if (!alignment.isEmpty()) {
        xml.writeEmptyElement(kW, u"jc"_s);
        xml.writeAttribute(kW, u"val"_s, alignment);
    }
    xml.writeEndElement();
}

void writeRun(QXmlStreamWriter &xml, const StyledLine &line)
{
    xml.writeStartElement(kW, u"r"_s);
    xml.writeStartElement(kW, u"rPr"_s);
    if (!line.font.isEmpty()) {
        xml.writeEmptyElement(kW, u"rFonts"_s);
        xml.writeAttribute(kW, u"ascii"_s, line.font);
        xml.writeAttribute(kW, u"h-ansi"_s, line.font);
        xml.writeAttribute(kW, u"cs"_s, line.font);
    }
    xml.writeEmptyElement(kW, u"sz"_s);
    // Font sizes are counted in half-points, so this is 12 points, the line height that the
    // spacing calculation assumes.
    xml.writeAttribute(kW, u"val"_s, u"24"_s);
    xml.writeEndElement();
    // A line break inside a paragraph's text is a break within the paragraph.
    const QStringList pieces = line.text.split(u'\n');
    // "A\n\nB" splits into "A", an empty piece and "B", and gives A, two breaks, B. An empty text
    // leaves a run without content, so the paragraph remains as a blank line.
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            xml.writeEmptyElement(kW, u"br"_s);
        if (pieces[i].isEmpty())
            continue;
        xml.writeStartElement(kW, u"t"_s);
        // Blanks at either end of a run are text, not layout.
        xml.writeAttribute(u"http://www.w3.org/XML/1998/namespace"_s, u"space"_s, u"preserve"_s);
        xml.writeCharacters(pieces[i]);
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

InterchangeResult writeExport(const QByteArray &bytes, const QString &path,
                              const QString &successKey, const QString &failureKey)
{
    QString error;
    if (!InterchangeFile::writeAtomically(path, bytes, &error))
        return InterchangeResult::failure(failureKey, error);
    return InterchangeResult::success(successKey);
}

} // namespace

QList<ExportParagraph> WordExport::trimmedParagraphs(const QList<ExportParagraph> &paragraphs)
{
    // Only trailing empty paragraphs go: "A", "", "" leaves "A", while leading ones stay. A single
    // empty paragraph is kept, but two of them shrink to none, and the scene then shows its
    // heading instead.
    QList<ExportParagraph> trimmed = paragraphs;
    if (trimmed.size() < 2)
        return trimmed;
    while (!trimmed.isEmpty() && trimmed.last().text.isEmpty())
        trimmed.removeLast();
    return trimmed;
}

QList<StyledLine> WordExport::documentLines(const ScriptExportModel &model,
                                            ScriptParagraphStyles &styles)
{
    // Building configures the caller's styles object as a side effect.
    return LineBuilder(model, styles).build();
}

QByteArray WordExport::wordMLBytes(const QList<StyledLine> &lines)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument(u"1.0"_s, true);
    // This instruction lets Windows open the XML file in Word rather than in a browser.
    xml.writeProcessingInstruction(u"mso-application"_s, u"progid=\"Word.Document\""_s);
    // Declared before the root element, so that the prefix stands there once and serves the
    // elements inside it.
    xml.writeNamespace(kW, u"w"_s);
    xml.writeStartElement(kW, u"wordDocument"_s);
    xml.writeStartElement(kW, u"body"_s);
    for (const StyledLine &line : lines) {
        xml.writeStartElement(kW, u"p"_s);
        if (line.style)
            writeParagraphProperties(xml, *line.style);
        writeRun(xml, line);
        xml.writeEndElement();
    }
    // The section properties close the body and apply to the paragraphs before them. The page
    // comes out as 12240 by 15840 twips.
    xml.writeStartElement(kW, u"sectPr"_s);
    xml.writeEmptyElement(kW, u"pgSz"_s);
    xml.writeAttribute(kW, u"w"_s, twips(kTextWidth + 2 * kMargin));
    xml.writeAttribute(kW, u"h"_s, twips(792));
    xml.writeEmptyElement(kW, u"pgMar"_s);
    for (const QString &side : {u"top"_s, u"right"_s, u"bottom"_s, u"left"_s})
        xml.writeAttribute(kW, side, twips(kMargin));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();     // characters XML cannot carry are left out
    return bytes;
}

InterchangeResult WordExport::exportToWordFile(const ScriptExportModel &model, const QString &path)
{
    ScriptParagraphStyles styles;
    return writeExport(wordMLBytes(documentLines(model, styles)), path,
                       u"EXPORTTOWORDSUCCESSFUL"_s, u"EXPORTTOWORDFAILED"_s);
}

QByteArray TextExport::textBytes(const ScriptExportModel &model)
{
    QString out;
    const bool singleStory = model.storyFileType == StoryFileKind::SingleStory;
    const bool byChapter = model.storyFileType == StoryFileKind::NovelByChapter;

    bool hasChapter = false;
    QString chapterUUID;
    // Writes the chapter title when the member story changes, with a blank line before it except
    // at the first chapter. For other kinds of story file it does nothing.
    auto chapterStep = [&](const ExportBoardObject &object) {
        if (!byChapter || (hasChapter && object.sectionUUID == chapterUUID))
            return;
        if (hasChapter)
            out += u'\n';
        out += object.chapterTitle + u"\n\n"_s;
        hasChapter = true;
        chapterUUID = object.sectionUUID;
    };
    auto writeScene = [&](const ExportScene &scene, bool firstOfItsKind) {
        // A scene without a live script is named and marked, whatever the kind of story file.
        if (!scene.hasScript()) {
            out += u"\n"_s + scene.sceneHeading + u" (not written)\n\n"_s;
            return;
        }
        // Headings above written scenes appear for a single story only; in other files the
        // paragraphs follow directly.
        if (singleStory) {
            if (!firstOfItsKind)
                out += u'\n';
            out += scene.sceneHeading + u"\n\n"_s;
        }
        for (const ExportParagraph &paragraph : scene.paragraphs)
            out += u"      "_s + paragraph.text + u'\n';
    };

    bool firstEntity = true;
    bool firstObject = true;
    for (const ExportBoardObject &object : model.objects) {
        if (object.kind == ExportBoardObject::Kind::Sequence) {
            chapterStep(object);
            // The two flags differ: a sequence's scenes count as first when no object came before,
            // a card when no entity did. A card after an opening sequence therefore still counts
            // as first and gets no blank line ahead of its heading.
            for (const ExportScene &scene : object.sequenceScenes)
                writeScene(scene, firstObject);
        } else {
            if (object.isSceneCard()) {
                chapterStep(object);
                writeScene(object.scene, firstEntity);
            }
            // This changes for other entity types as well, so a scene card after one of them is no
            // longer first.
            firstEntity = false;
        }
        firstObject = false;
    }
    return out.toUtf8();
}

InterchangeResult TextExport::exportToTextFile(const ScriptExportModel &model, const QString &path)
{
    return writeExport(textBytes(model), path, u"SCRIPTEXPORTEDSUCCESSFULLY"_s,
                       u"EXPORTTOTEXTFAILED"_s);
}
