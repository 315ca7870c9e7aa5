#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>

// The in-memory records of one script import: what the Final Draft reader
// collects and what its scene step builds. None of them is stored.

struct XMLScriptParagraph {
    QString paragraphType;
    QString sceneNumber;
    QString text;
    QString slug;
    QString sceneStartingPageNumber;
    bool omitted = false;
    qint64 numberOfOmittedScenes = 0;
    bool isDualDialog = false;
    QString leftCharacter;
    QString leftParenthetical;
    QString leftDialogue;
    QString rightCharacter;
    QString rightParenthetical;
    QString rightDialogue;
    float leftIndent = 0;
    float rightIndent = 0;
    QString pageCount;
    bool includesParagraphBreak = false;
    QString boardEntityUUID;

    // Every field but boardEntityUUID, which a copy leaves empty.
    XMLScriptParagraph copy() const
    {
        XMLScriptParagraph other = *this;
        other.boardEntityUUID.clear();
        return other;
    }
};

struct XMLScriptPageOffset {
    QString pageNumber;
    qint64 offset = 0;
};

struct ScriptImportScene {
    qint64 sceneID = 0;
    QString sceneNumber;
    qint64 sortOrder = 0;
    QString act;
    QString scriptPageNumber;
    qint64 includedFlag = 1;
    QString slug;
    qint64 hasHeading = 0;
    QString boardEntityUUID;

    // The tagged text of the scene, scrambled; boardEntityUUID is left out.
    QString encryptedScriptImportScene() const;
};

namespace ScriptPartType {
constexpr qint64 Heading = 1;
constexpr qint64 Action = 2;
constexpr qint64 Dialogue = 3;
constexpr qint64 Transition = 4;
constexpr qint64 DualDialogue = 5;
constexpr qint64 General = 8;
} // namespace ScriptPartType

struct ScriptImportScriptPart {
    qint64 scriptPartID = 0;
    qint64 sceneID = 0;
    QString pageNumber;
    qint64 pageOrder = 0;
    qint64 partType = 0;
    QString scriptText;
    QString character;
    qint64 lines = 0;
    QString dialogueNumber;
    qint64 height = 0;
    QRectF reportRect;

    // The tagged text of the part, scrambled; height and reportRect are left out.
    QString encryptedScriptImportScriptPart() const;
};

// Appends a part of the type to a script's parts, its id one past the last
// part's (1 for the first), in the scene, on the page at the order given, and
// returns it for the fields left to fill in.
ScriptImportScriptPart &appendScriptPart(QList<ScriptImportScriptPart> &parts, qint64 partType,
                                         qint64 sceneID, const QString &pageNumber,
                                         qint64 pageOrder, const QString &scriptText = {});

// The settings of one element type of a file's ElementSettings, with change
// tracking in the manner of a record: a setter marks the field and the record
// dirty only when the value changes.
class ScriptImportScriptElement
{
public:
    const QString &scriptElementUUID() const { return m_scriptElementUUID; }
    const QString &productionUUID() const { return m_productionUUID; }
    const QString &elementType() const { return m_elementType; }
    float leftIndent() const { return m_leftIndent; }
    float rightIndent() const { return m_rightIndent; }
    const QString &alignment() const { return m_alignment; }
    qint64 spaceBefore() const { return m_spaceBefore; }
    qint64 deletedFlag() const { return m_deletedFlag; }

    void setScriptElementUUID(const QString &value);
    void setProductionUUID(const QString &value);
    void setElementType(const QString &value);
    void setLeftIndent(float value);
    void setRightIndent(float value);
    void setAlignment(const QString &value);
    void setSpaceBefore(qint64 value);
    void setDeletedFlag(qint64 value);

    bool isDirty() const { return m_isDirty; }
    bool scriptElementUUIDIsDirty() const { return m_dirty.scriptElementUUID; }
    bool productionUUIDIsDirty() const { return m_dirty.productionUUID; }
    bool elementTypeIsDirty() const { return m_dirty.elementType; }
    bool leftIndentIsDirty() const { return m_dirty.leftIndent; }
    bool rightIndentIsDirty() const { return m_dirty.rightIndent; }
    bool alignmentIsDirty() const { return m_dirty.alignment; }
    bool spaceBeforeIsDirty() const { return m_dirty.spaceBefore; }
    bool deletedFlagIsDirty() const { return m_dirty.deletedFlag; }

    // The tagged text of the element in points (type, left indent, width of
    // the text column, space before), scrambled.
    QString encryptedScriptElement() const;

private:
    QString m_scriptElementUUID;
    QString m_productionUUID;
    QString m_elementType;
    float m_leftIndent = 0;
    float m_rightIndent = 0;
    QString m_alignment;
    qint64 m_spaceBefore = 0;
    qint64 m_deletedFlag = 0;

    // The values before the last change of each field.
    struct {
        QString productionUUID;
        QString elementType;
        float leftIndent = 0;
        float rightIndent = 0;
        QString alignment;
        qint64 spaceBefore = 0;
        qint64 deletedFlag = 0;
    } m_previous;
    struct {
        bool scriptElementUUID = false;
        bool productionUUID = false;
        bool elementType = false;
        bool leftIndent = false;
        bool rightIndent = false;
        bool alignment = false;
        bool spaceBefore = false;
        bool deletedFlag = false;
    } m_dirty;
    bool m_isDirty = false;
};

// Element kinds of PDFElement.
namespace ScriptElementKind {
constexpr qint64 SceneHeading = 1;
constexpr qint64 Action = 2;
constexpr qint64 Dialogue = 3;
constexpr qint64 Transition = 4;
constexpr qint64 Character = 13;
constexpr qint64 Default = 14;
constexpr qint64 General = 15;
} // namespace ScriptElementKind

struct PDFElement {
    qint64 elementType = 0;
    float leftIndent = 0;        // points
    float maxRightPosition = 0;  // points
    qint64 spaceBefore = 0;

    QString encryptedPDFElement() const;
    // The tagged body before scrambling.
    QString taggedBody() const;
};

// The result handed from the reader to the project: scenes, script parts,
// element kinds, end-of-act pages and the count of full pages.
struct PDFParsedScript {
    QList<ScriptImportScene> scenes;
    QList<ScriptImportScriptPart> scriptParts;
    QList<PDFElement> elements;
    QStringList endOfActPages;
    qint64 pageCount = 0;
    bool logPDFCodes = true;
    QString waterMark;
    bool hasSceneNumbers = true;
    bool useBackground = true;

    // Seeds the five default element kinds.
    PDFParsedScript();
    // The given lists, with elements in place of the defaults.
    PDFParsedScript(QList<ScriptImportScene> scenes, QList<ScriptImportScriptPart> parts,
                    QList<PDFElement> elements, qint64 fullPagesCount, QStringList endOfActPages);

    // 1 for the first scene (part), else one more than the last one's id.
    qint64 nextSceneID() const { return scenes.isEmpty() ? 1 : scenes.last().sceneID + 1; }
    qint64 nextScriptPartID() const
    {
        return scriptParts.isEmpty() ? 1 : scriptParts.last().scriptPartID + 1;
    }
};
