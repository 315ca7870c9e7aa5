/*
 * Builds and serializes the records of one script import. The encrypted text methods join tagged
 * fields into one body and pass it through TextScrambler, so tag names and field order are part of
 * the text format. The setters of ScriptImportScriptElement come from one macro that compares,
 * keeps the earlier value and marks the change. appendScriptPart() numbers parts as they join a
 * list, and a PDFParsedScript starts either with default element kinds or with the caller's lists.
 */
#include "interchange/ImportRecords.h"

#include "core/TextScrambler.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

QString tagged(const QString &tag, const QString &value)
{
    // The two-argument arg() fills all places in one pass, so a "%1" inside value stays plain
    // text.
    return u"<%1>%2</%1>"_s.arg(tag, value);
}

QString tagged(const QString &tag, qint64 value)
{
    return tagged(tag, QString::number(value));
}

// "%f": six decimals.
QString decimal(double value)
{
    return QString::number(value, 'f', 6);
}

// Reports whether the field was written, which lets the setters leave their flags alone on an
// equal value. Float fields take the overload below, as a non-template wins on an exact match.
template<typename T>
bool changeValue(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

// Floats differ when not equal or not comparable (a NaN on either side).
bool changeValue(float &field, float value)
{
    if (!std::isnan(field) && !std::isnan(value) && field == value)
        return false;
    field = value;
    return true;
}

} // namespace

QString ScriptImportScene::encryptedScriptImportScene() const
{
    const QString body = tagged(u"SCENEID"_s, sceneID) + tagged(u"SCENENUMBER"_s, sceneNumber)
                         + tagged(u"SORTORDER"_s, sortOrder) + tagged(u"ACT"_s, act)
                         + tagged(u"SCRIPTPAGENUMBER"_s, scriptPageNumber)
                         + tagged(u"INCLUDEDFLAG"_s, includedFlag) + tagged(u"SLUG"_s, slug)
                         + tagged(u"HASHEADING"_s, hasHeading);
    return tagged(u"SCRIPTIMPORTSCENE"_s, TextScrambler::stringWithEncryption(body));
}

ScriptImportScriptPart &appendScriptPart(QList<ScriptImportScriptPart> &parts, qint64 partType,
                                         qint64 sceneID, const QString &pageNumber,
                                         qint64 pageOrder, const QString &scriptText)
{
    ScriptImportScriptPart part;
    // The id follows the last part, not the list's size: after a last id of 7 comes 8, however
    // many parts there are.
    part.scriptPartID = parts.isEmpty() ? 1 : parts.last().scriptPartID + 1;
    part.sceneID = sceneID;
    part.pageNumber = pageNumber;
    part.pageOrder = pageOrder;
    part.partType = partType;
    part.scriptText = scriptText;
    parts.append(part);
    // The reference points into the list, so the caller must fill in the remaining fields before
    // the next append, which may move the parts.
    return parts.last();
}

QString ScriptImportScriptPart::encryptedScriptImportScriptPart() const
{
    const QString body = tagged(u"SCRIPTPARTID"_s, scriptPartID) + tagged(u"SCENEID"_s, sceneID)
                         + tagged(u"PAGENUMBER"_s, pageNumber) + tagged(u"PAGEORDER"_s, pageOrder)
                         + tagged(u"PARTTYPE"_s, partType) + tagged(u"SCRIPTTEXT"_s, scriptText)
                         + tagged(u"CHARACTER"_s, character) + tagged(u"LINES"_s, lines)
                         + tagged(u"DIALOGUENUMBER"_s, dialogueNumber);
    return tagged(u"SCRIPTIMPORTSCRIPTPART"_s, TextScrambler::stringWithEncryption(body));
}

QString PDFElement::taggedBody() const
{
    return tagged(u"ELEMENTTYPE"_s, elementType) + tagged(u"LEFTINDENT"_s, decimal(leftIndent))
           + tagged(u"MAXRIGHTPOSITION"_s, decimal(maxRightPosition))
           + tagged(u"SPACEBEFORE"_s, spaceBefore);
}

QString PDFElement::encryptedPDFElement() const
{
    return tagged(u"PDFELEMENT"_s, TextScrambler::stringWithEncryption(taggedBody()));
}

// Written in the form of a PDF element, so that one reader takes both: the
// element type as text, the left indent and the column width in points.
QString ScriptImportScriptElement::encryptedScriptElement() const
{
    // Both indents are taken as inches from the same edge, at 72 points an inch, so the column
    // width is their difference: 1.5 and 7.5 give 108.000000 and 432.000000.
    const QString body = tagged(u"ELEMENTTYPE"_s, m_elementType)
                         + tagged(u"LEFTINDENT"_s, decimal(double(m_leftIndent) * 72))
                         + tagged(u"MAXRIGHTPOSITION"_s,
                                  decimal((double(m_rightIndent) - double(m_leftIndent)) * 72))
                         + tagged(u"SPACEBEFORE"_s, m_spaceBefore);
    return TextScrambler::stringWithEncryption(tagged(u"PDFELEMENT"_s, body));
}

// The old value is copied before changeValue() overwrites it, and an equal value returns early
// with nothing marked. The field argument must name a member of m_dirty and, with
// QM_KEEP_PREVIOUS, of m_previous too. Just one step is remembered: going from 1 to 2 to 3 leaves
// 2 as the previous value.
#define QM_ELEMENT_SETTER(setter, field, Type, withPrevious)                                      \
    void ScriptImportScriptElement::setter(Type value)                                            \
    {                                                                                             \
        auto old = m_##field;                                                                     \
        if (!changeValue(m_##field, value))                                                       \
            return;                                                                               \
        withPrevious(field, old);                                                                 \
        m_dirty.field = true;                                                                     \
        m_isDirty = true;                                                                         \
    }
#define QM_KEEP_PREVIOUS(field, old) m_previous.field = old
// For scriptElementUUID, which has no slot in m_previous; the cast keeps old from being an unused
// variable.
#define QM_NO_PREVIOUS(field, old) (void)old

QM_ELEMENT_SETTER(setScriptElementUUID, scriptElementUUID, const QString &, QM_NO_PREVIOUS)
QM_ELEMENT_SETTER(setProductionUUID, productionUUID, const QString &, QM_KEEP_PREVIOUS)
QM_ELEMENT_SETTER(setElementType, elementType, const QString &, QM_KEEP_PREVIOUS)
QM_ELEMENT_SETTER(setLeftIndent, leftIndent, float, QM_KEEP_PREVIOUS)
QM_ELEMENT_SETTER(setRightIndent, rightIndent, float, QM_KEEP_PREVIOUS)
QM_ELEMENT_SETTER(setAlignment, alignment, const QString &, QM_KEEP_PREVIOUS)
QM_ELEMENT_SETTER(setSpaceBefore, spaceBefore, qint64, QM_KEEP_PREVIOUS)
QM_ELEMENT_SETTER(setDeletedFlag, deletedFlag, qint64, QM_KEEP_PREVIOUS)

#undef QM_ELEMENT_SETTER
#undef QM_KEEP_PREVIOUS
#undef QM_NO_PREVIOUS

PDFParsedScript::PDFParsedScript()
{
    namespace K = ScriptElementKind;
    // Each row follows the field order of PDFElement: kind, left indent, right limit, space
    // before. Positions are in points, so 288 is 4 inches and 511.2 is 7.1.
    elements = {{K::Action, 288, 288, 0},
                {K::Dialogue, 288, 288, 0},
                {K::Transition, 396, 511.2f, 0},
                {K::Character, 324, 324, 0},
                {K::Default, 324, 324, 0}};
}

PDFParsedScript::PDFParsedScript(QList<ScriptImportScene> scenesIn,
                                 QList<ScriptImportScriptPart> parts, QList<PDFElement> elementsIn,
                                 qint64 fullPagesCount, QStringList endOfActPagesIn)
    : scenes(std::move(scenesIn)), scriptParts(std::move(parts)), elements(std::move(elementsIn)),
      endOfActPages(std::move(endOfActPagesIn)), pageCount(fullPagesCount)
{
}
