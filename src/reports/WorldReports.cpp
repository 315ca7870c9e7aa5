#include "WorldReports.h"

#include "core/Story.h"
#include "platform/StringTable.h"
#include "records/picklists/CharacterType.h"
#include "records/picklists/RelationshipType.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"
#include "reports/EntitySections.h"
#include "reports/ReportColors.h"
#include "reports/ReportContext.h"
#include "reports/ReportFonts.h"
#include "reports/ReportImages.h"
#include "reports/ReportOrdering.h"
#include "reports/TextBlock.h"

#include <QHash>

#include <algorithm>

namespace WorldReports {
namespace {

constexpr qint64 kRowIndent = 55;
constexpr float kPictureSize = 36;
constexpr float kDetailPictureSize = 40;

// The set-up of the four lists: the title, indent 55, two lines kept together.
float startWorldList(ReportContext &run, ReportInfo &info, const char *titleKey)
{
    info.reportTitle = localizedString(QString::fromLatin1(titleKey));
    info.leftIndent = kRowIndent;
    info.minLineSpace = 2;
    return run.startListReport(info);
}

// A character's number is right-aligned in a cell that starts 50 points left
// of the right margin, less the left margin (the indent is counted from it);
// the name beside it wraps this much short of the margin.
float numberCellInset(const ReportInfo &info)
{
    return std::max(0.0f, 50.0f - float(info.leftMargin)) + 4.0f;
}

struct RowTexts {
    QString uuid;
    QString name;
    QString description;
    // Only characters show a number at the right.
    std::optional<QString> number;
};

// One row: the bold name with the picture beside it, the number at the right,
// the description, at least 36 points from the row's top, and a rule. Answers
// the rule block's bottom.
float placeRow(ReportContext &run, ReportInfo &info, const RowTexts &row, qint64 entityType,
               float top)
{
    // The picture is not cut at the page's foot: the row starts where it fits whole.
    top = startWithRoomFor(run.document, info, top, kPictureSize);
    info.minLineSpace = 2;
    const QRectF name = placeTextBlock(run.document, run.measurer, info, row.name,
                                       ReportFonts::system(10, true), top, false, std::nullopt,
                                       row.number ? numberCellInset(info) : 0.0f);
    // The picture goes with the name, also when the name moved to the next page.
    run.document.addImage(QRectF(float(info.leftMargin), name.top(), kPictureSize, kPictureSize),
                          ReportImages::primaryImage(run.project, row.uuid, entityType));
    float descriptionTop = float(name.bottom());
    if (row.number) {
        info.leftIndent = qint64(run.document.pageWidth() - float(info.rightMargin) - 50.0f);
        info.textAlignment = 1;
        // Beside the name, also when the name moved to the next page; the
        // description starts below the lower of the two, as a name kept
        // short of the number can take more lines than the number.
        descriptionTop = std::max(
            descriptionTop, float(placeTextBlock(run.document, run.measurer, info, *row.number,
                                                 ReportFonts::system(10), float(name.top()), false)
                                      .bottom()));
        info.textAlignment = 0;
        info.leftIndent = kRowIndent;
    }
    info.minLineSpace = 0;
    const QRectF description = placeTextBlock(run.document, run.measurer, info, row.description,
                                              ReportFonts::system(10), descriptionTop, false);
    const float y = float(description.bottom()) - top < kPictureSize
                        ? top + kPictureSize
                        : float(description.bottom());
    return float(placeTextBlock(run.document, run.measurer, info, QString(),
                                ReportFonts::system(10), y, true)
                     .bottom());
}

// A flat list: rows 4 points apart.
template <class Record>
bool flatList(ReportContext &run, const char *titleKey, qint64 entityType,
              const std::vector<std::shared_ptr<Record>> &ordered)
{
    ReportInfo info;
    float y = startWorldList(run, info, titleKey);
    for (const auto &record : ordered) {
        y = placeRow(run, info, {record->uuid(), record->title(), record->description(), {}},
                     entityType, y) + 4.0f;
    }
    run.finish(y);
    return true;
}

template <class Record>
bool sortOrderList(ReportContext &run, const char *titleKey, qint64 entityType)
{
    RecordList<Record> items;
    if (!records<Record>(run.project).retainAll(items))
        return false;
    return flatList(run, titleKey, entityType, ReportOrdering::bySortOrder(items));
}

// Runs perCharacter for the live characters type by type: each live type in
// sort order under its centred bold heading in the type's colour, with a rule,
// then its characters in sort order. A character whose type is gone is not
// printed: under no heading it would read as the last type's. y moves on below
// each heading; perCharacter moves it below its character. False when the
// records could not be read or perCharacter answered false.
template <class PerCharacter>
bool forEachCharacterByType(ReportContext &run, ReportInfo &info, float &y,
                            PerCharacter perCharacter)
{
    RecordList<Character> characters;
    RecordList<CharacterType> types;
    if (!records<Character>(run.project).retainAll(characters)
        || !records<CharacterType>(run.project).retainAll(types))
        return false;
    const auto ordered = ReportOrdering::bySortOrder(characters);
    auto charactersOf = [&](const QString &typeUUID) {
        for (const auto &character : ordered) {
            if (character->characterTypeUUID() == typeUUID && !perCharacter(*character))
                return false;
        }
        return true;
    };
    auto hasCharacters = [&](const QString &typeUUID) {
        return std::any_of(ordered.begin(), ordered.end(), [&](const auto &character) {
            return character->characterTypeUUID() == typeUUID;
        });
    };
    for (const auto &type : ReportOrdering::bySortOrder(types)) {
        info.textAlignment = 2;
        info.leftIndent = 0;
        info.textColor = ReportColors::onPageColor(type->indicatorColor());
        const QFont font = ReportFonts::system(14, true);
        // A heading does not end a page without its first character's row.
        if (hasCharacters(type->uuid())) {
            y = startWithRoomFor(run.document, info, y,
                                 textBlockHeight(run.document, run.measurer, info, type->title(),
                                                 font)
                                     + 5.0f + 2.0f + kPictureSize);
        }
        y = float(placeTextBlock(run.document, run.measurer, info, type->title(), font, y, true)
                      .bottom()) + 2.0f;
        info.textAlignment = 0;
        info.leftIndent = kRowIndent;
        info.textColor = Qt::black;
        if (!charactersOf(type->uuid()))
            return false;
    }
    return true;
}

// The fields with text, each a bold label and its value, at indent 0 with two
// lines kept together.
void placeLabelledFields(ReportContext &run, ReportInfo &info, float &y,
                         const std::vector<std::pair<QString, QString>> &fields)
{
    info.leftIndent = 0;
    const QFont bold = ReportFonts::system(10, true);
    const QFont plain = ReportFonts::system(10);
    for (const auto &[label, value] : fields) {
        if (value.isEmpty())
            continue;
        info.minLineSpace = 2;
        // The label keeps the two lines its value needs on its page.
        y = startWithRoomFor(run.document, info, y,
                             textBlockHeight(run.document, run.measurer, info, label, bold)
                                 + 2.0f * lineHeight(run.measurer, plain));
        y = float(placeTextBlock(run.document, run.measurer, info, label, bold, y, false)
                      .bottom());
        y = float(placeTextBlock(run.document, run.measurer, info, value, plain, y, false)
                      .bottom());
    }
}

enum class Sections { OfAnEntity, OfARelationship };

// The annotation and link sections of a detail report: a relationship lists
// its members first and has no relationships section.
bool placeSections(ReportContext &run, ReportInfo &info, const QString &uuid, float &y,
                   Sections kind)
{
    using namespace EntitySections;
    if (kind == Sections::OfARelationship && !members(run, info, uuid, y))
        return false;
    if (!facts(run, info, uuid, y) || !notes(run, info, uuid, y) || !tracking(run, info, uuid, y))
        return false;
    if (kind == Sections::OfAnEntity && !relationships(run, info, uuid, y))
        return false;
    return setups(run, info, uuid, y) && payoffs(run, info, uuid, y)
           && attachments(run, info, uuid, y);
}


// The profile fields of a biography with their labels, in print order.
struct ProfileField {
    const char *label;
    bool labelIsKey;
    QString (Character::*value)() const;
};

const ProfileField kProfileFields[] = {
    {"DESCRIPTION", true, &Character::description},
    {"Wants:", false, &Character::wants},
    {"Needs:", false, &Character::needs},
    {"First Thing That Needs Fixing:", false, &Character::needsFixing1},
    {"Second Thing That Needs Fixing:", false, &Character::needsFixing2},
    {"Third Thing That Needs Fixing:", false, &Character::needsFixing3},
    {"Fourth Thing That Needs Fixing:", false, &Character::needsFixing4},
    {"Fifth Thing That Needs Fixing:", false, &Character::needsFixing5},
    {"Sixth Thing That Needs Fixing:", false, &Character::needsFixing6},
};

// One character's biography from y: name, picture and number; gender and age
// beside the picture; the profile fields; the sections; a closing rule. y
// ends below the closing rule.
bool placeBiography(ReportContext &run, ReportInfo &info, const Character &character, float &y)
{
    auto block = [&](const QString &text, const QFont &font, float at, bool rule = false) {
        return placeTextBlock(run.document, run.measurer, info, text, font, at, rule);
    };
    const float top = startWithRoomFor(run.document, info, y, kPictureSize);
    info.minLineSpace = 2;
    info.leftIndent = kRowIndent;
    const QRectF name = placeTextBlock(run.document, run.measurer, info,
                                       character.characterName(), ReportFonts::system(12, true),
                                       top, false, std::nullopt, numberCellInset(info));
    run.document.addImage(QRectF(float(info.leftMargin), name.top(), kPictureSize, kPictureSize),
                          ReportImages::primaryImage(run.project, character.uuid(), 1));
    info.leftIndent = qint64(run.document.pageWidth() - float(info.rightMargin) - 50.0f);
    info.textAlignment = 1;
    const QRectF number = block(character.characterNumber(), ReportFonts::system(10),
                                float(name.top()));
    info.textAlignment = 0;
    info.leftIndent = kRowIndent;
    // A name taller than the picture pushes what follows down.
    y = std::max(float(number.top()) + kPictureSize, float(name.bottom()) + 20.0f);

    info.minLineSpace = 0;
    const float row = y - 20.0f;
    const std::pair<qint64, QString> genderAndAge[] = {
        {55, localizedString(QStringLiteral("GENDER"))},
        {110, character.gender()},
        {165, localizedString(QStringLiteral("AGE"))},
        {210, character.age()},
    };
    for (std::size_t i = 0; i < std::size(genderAndAge); ++i) {
        info.leftIndent = genderAndAge[i].first;
        block(genderAndAge[i].second, ReportFonts::system(10, i % 2 == 0), row);
    }
    info.leftIndent = 0;

    std::vector<std::pair<QString, QString>> fields;
    for (const ProfileField &field : kProfileFields) {
        fields.emplace_back(field.labelIsKey ? localizedString(QString::fromLatin1(field.label))
                                             : QString::fromLatin1(field.label),
                            (character.*field.value)());
    }
    placeLabelledFields(run, info, y, fields);
    if (!placeSections(run, info, character.uuid(), y, Sections::OfAnEntity))
        return false;

    info.minLineSpace = 0;
    y = float(block(QString(), ReportFonts::system(10), y, true).bottom());
    return true;
}

// One location, thing or relationship in full from y: the bold title with its
// 40-point picture, the fields below the picture (or the title, when that is
// taller), the sections and a closing rule, 5 points before the next.
bool placeDetail(ReportContext &run, ReportInfo &info, float &y, const QString &uuid,
                 const QString &title, qint64 entityType,
                 const std::vector<std::pair<QString, QString>> &fields, Sections kind)
{
    info.minLineSpace = 2;
    info.leftIndent = kRowIndent;
    y = startWithRoomFor(run.document, info, y, kDetailPictureSize);
    const QRectF titleFrame = placeTextBlock(run.document, run.measurer, info, title,
                                             ReportFonts::system(12, true), y, false);
    run.document.addImage(QRectF(float(info.leftMargin), titleFrame.top(), kDetailPictureSize,
                                 kDetailPictureSize),
                          ReportImages::primaryImage(run.project, uuid, entityType));
    y = std::max(float(titleFrame.top()) + kDetailPictureSize, float(titleFrame.bottom()));
    placeLabelledFields(run, info, y, fields);
    if (!placeSections(run, info, uuid, y, kind))
        return false;
    info.minLineSpace = 0;
    y = float(placeTextBlock(run.document, run.measurer, info, QString(), ReportFonts::system(10),
                             y, true)
                  .bottom()) + 5.0f;
    return true;
}

template <class Record, class FieldsOf>
bool detailReport(ReportContext &run, const char *titleKey, qint64 entityType,
                  const std::vector<std::shared_ptr<Record>> &ordered, FieldsOf fieldsOf,
                  Sections kind = Sections::OfAnEntity)
{
    ReportInfo info;
    float y = startWorldList(run, info, titleKey);
    for (const auto &record : ordered) {
        if (!placeDetail(run, info, y, record->uuid(), record->title(), entityType,
                         fieldsOf(*record), kind))
            return false;
    }
    run.finish(y);
    return true;
}

QString label(const char *key)
{
    return localizedString(QString::fromLatin1(key));
}

// Relationships by their type's sort order, then their own; those of a
// missing type last.
std::vector<std::shared_ptr<Relationship>> relationshipsInOrder(
    const RecordList<Relationship> &relationships, const RecordList<RelationshipType> &types)
{
    QHash<QString, qint64> typeOrder;
    for (const auto &type : types)
        typeOrder.insert(type->uuid(), type->sortOrder());
    auto typeRank = [&](const Relationship &r) {
        return typeOrder.contains(r.relationshipTypeUUID())
                   ? std::pair<int, qint64>(0, typeOrder.value(r.relationshipTypeUUID()))
                   : std::pair<int, qint64>(1, 0);
    };
    return ReportOrdering::sorted(relationships, [&](const Relationship &a, const Relationship &b) {
        if (typeRank(a) != typeRank(b))
            return typeRank(a) < typeRank(b);
        return a.sortOrder() < b.sortOrder();
    });
}

} // namespace

bool charactersList(ReportContext &run)
{
    ReportInfo info;
    float y = startWorldList(run, info, "CHARACTERS");
    const bool read = forEachCharacterByType(run, info, y, [&](const Character &character) {
        y = placeRow(run, info,
                     {character.uuid(), character.characterName(), character.description(),
                      character.characterNumber()},
                     1, y);
        return true;
    });
    run.finish(y);
    return read;
}

bool characterBiographies(ReportContext &run)
{
    ReportInfo info;
    info.reportTitle = QStringLiteral("CHARACTER BIOGRAPHIES");
    info.leftIndent = kRowIndent;
    info.minLineSpace = 2;
    float y = run.startListReport(info);
    float bottom = y;
    const bool read = forEachCharacterByType(run, info, y, [&](const Character &character) {
        const bool ok = placeBiography(run, info, character, y);
        bottom = y;
        return ok;
    });
    run.finish(std::max(bottom, y));
    return read;
}

bool locationsList(ReportContext &run)
{
    return sortOrderList<SceneLocation>(run, "LOCATIONS", 2);
}

bool thingsList(ReportContext &run)
{
    return sortOrderList<Thing>(run, "THNGS", 3);
}

bool relationshipsList(ReportContext &run)
{
    RecordList<Relationship> relationships;
    RecordList<RelationshipType> types;
    if (!records<Relationship>(run.project).retainAll(relationships)
        || !records<RelationshipType>(run.project).retainAll(types))
        return false;
    return flatList(run, "RELATIONSHIPS", 4, relationshipsInOrder(relationships, types));
}

bool locationDetails(ReportContext &run)
{
    RecordList<SceneLocation> items;
    if (!records<SceneLocation>(run.project).retainAll(items))
        return false;
    return detailReport(run, "LOCATIONDETAILS", 2, ReportOrdering::bySortOrder(items),
                        [](const SceneLocation &l) {
                            return std::vector<std::pair<QString, QString>>{
                                {label("DESCRIPTION"), l.description()},
                                {label("PHYSICALLOCATION"), l.physicalLocation()},
                                {label("SIGNIFICANTFEATURES"), l.significantFeatures()},
                                {label("HISTORY"), l.history()}};
                        });
}

bool thingDetails(ReportContext &run)
{
    RecordList<Thing> items;
    if (!records<Thing>(run.project).retainAll(items))
        return false;
    return detailReport(run, "THINGDETAILS", 3, ReportOrdering::bySortOrder(items),
                        [](const Thing &t) {
                            return std::vector<std::pair<QString, QString>>{
                                {label("DESCRIPTION"), t.description()},
                                {label("PURPOSE"), t.purpose()},
                                {label("SIGNIFICANTFEATURES"), t.significantFeatures()},
                                {label("HISTORY"), t.history()}};
                        });
}

bool relationshipDetails(ReportContext &run)
{
    RecordList<Relationship> relationships;
    RecordList<RelationshipType> types;
    if (!records<Relationship>(run.project).retainAll(relationships)
        || !records<RelationshipType>(run.project).retainAll(types))
        return false;
    return detailReport(run, "RELATIONSHIPDETAILS", 4, relationshipsInOrder(relationships, types),
                        [](const Relationship &r) {
                            return std::vector<std::pair<QString, QString>>{
                                {label("DESCRIPTION"), r.description()}};
                        },
                        Sections::OfARelationship);
}

} // namespace WorldReports
