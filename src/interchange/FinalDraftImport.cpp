#include "interchange/FinalDraftImport.h"

#include "interchange/XMLParsedScript.h"

#include "core/ChangeTransaction.h"
#include "core/Story.h"
#include "platform/LogSink.h"
#include "platform/StringTable.h"
#include "records/beatsheets/Act.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardReadingOrder.h"
#include "records/picklists/CharacterType.h"
#include "records/scenes/SceneCard.h"
#include "records/scenes/SceneCardCharacter.h"
#include "records/scenes/ScriptVersion.h"
#include "records/scenes/ScriptVersionParagraph.h"
#include "records/world/Character.h"
#include "records/world/SceneLocation.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 kOnBoard = 1;
constexpr qint64 kHoldingArea = 2;
constexpr int kNewCardWidth = 250;
constexpr int kNewCardHeight = 175;
constexpr double kNeighbourOffset = 0.005;

// Where a page of the beat sheet lies on its board: the act it falls in and
// its place on the style's page scale, fractions included. An act reaches up
// to the next act's first page, on either scale (acts scaled to another page
// count can leave pages between them), and its pages spread evenly over its
// style pages, so at the style's own count each page is its own style page;
// a place past the act's last style page (between two acts of the style)
// takes that last page. A page before the first act, after the last, or on a
// beat sheet without acts has no act and keeps its number.
struct PagePlace {
    std::shared_ptr<Act> act;
    double stylePage = 0;
};

PagePlace placeOfPage(const BeatSheet *beatSheet, qint64 page)
{
    if (!beatSheet)
        return {nullptr, double(page)};
    const std::vector<std::shared_ptr<Act>> &acts = beatSheet->acts();
    for (std::size_t i = 0; i < acts.size(); ++i) {
        const Act &act = *acts[i];
        const qint64 first = act.adjustedStartingPageNumber();
        qint64 last = act.adjustedEndingPageNumber();
        const qint64 styleFirst = act.startingPageNumber();
        qint64 styleLast = act.endingPageNumber();
        if (i + 1 < acts.size()) {
            last = std::max(last, acts[i + 1]->adjustedStartingPageNumber() - 1);
            styleLast = std::max(styleLast, acts[i + 1]->startingPageNumber() - 1);
        }
        if (page < first || page > last)
            continue;
        if (last == first)
            return {acts[i], double(styleFirst)};
        // The product first: at equal spans the quotient is exact.
        const qint64 spread = (page - first) * (styleLast - styleFirst);
        const double place = double(styleFirst) + double(spread) / double(last - first);
        return {acts[i], std::min(place, double(act.endingPageNumber()))};
    }
    return {nullptr, double(page)};
}

// One import run: the records it wrote or changed, so that a rollback can
// read the changed ones back from the file.
class ImportRun
{
public:
    ImportRun(XMLParsedScript &script, FinalDraftImportTarget &target, ChangeContext &context)
        : m_script(script), m_target(target), m_story(target.project), m_context(context)
    {
    }

    bool write(bool clearBoard, bool foreign);
    void rollBackRecords();

private:
    // A record with nothing to write has no values a rollback must read back.
    bool save(const std::shared_ptr<BaseDatabaseObject> &record)
    {
        if (!record->isDirty())
            return true;
        m_changed.push_back(record);
        return record->save(m_context);
    }
    template<class T>
    bool insert(const std::shared_ptr<T> &record, RecordList<T> *joining = nullptr)
    {
        if (!record->insertIntoDatabase(m_story, true, m_context))
            return false;
        if (joining)
            records<T>(m_story).addToCache(record, *joining);
        return true;
    }

    bool clearTheBoard();
    void sortPlaced();
    bool addCharactersAndLocations();
    bool setPageCount(bool foreign);
    bool importScene(const ScriptImportScene &scene);
    std::shared_ptr<SceneCard> newCard(const ScriptImportScene &scene);
    qint64 pageOf(const ScriptImportScene &scene);
    static QPointF stackedOn(const BoardEntity &card);
    QPointF placeOfPageOnBoard(qint64 page);
    void putAt(BoardEntity &entity, const QPointF &place);
    void placeInOrder(const std::shared_ptr<BoardEntity> &entity, const QPointF &wished);
    void placeInStoryColumn(const std::shared_ptr<BoardEntity> &entity);
    std::size_t newCardsFrom(std::size_t index) const;
    bool isStoryGroupBoard() const;
    bool readsAfter(const std::shared_ptr<BoardEntity> &later,
                    const std::shared_ptr<BoardEntity> &earlier) const;
    float leftPercentageForStylePage(double stylePage);
    bool writeScript(const std::shared_ptr<SceneCard> &card, const ScriptImportScene &scene,
                     bool isNew);
    bool linkLocation(const std::shared_ptr<SceneCard> &card, const QString &heading);
    bool linkCharacter(SceneCard &card, const QString &cue, QSet<QString> &linked);
    std::shared_ptr<Character> newCharacter(const QString &name, qint64 sortOrder);
    std::shared_ptr<SceneLocation> newLocation(const QString &title);
    std::shared_ptr<BoardEntity> placedEntity(const QString &boardEntityUUID) const;
    const std::vector<const ScriptImportScriptPart *> &partsOfScene(qint64 sceneID) const;

    XMLParsedScript &m_script;
    FinalDraftImportTarget &m_target;
    Story &m_story;
    ChangeContext &m_context;
    QStringList m_pages;
    RecordList<BoardEntity> m_placed;
    // The card of the scene imported last, and the index of its page.
    std::shared_ptr<BoardEntity> m_previous;
    // The scene being imported, and on a story-group board the places found
    // for the new cards after the card before, not taken yet.
    std::size_t m_scene = 0;
    std::vector<ImportBoardLayout::StoryPlace> m_storyPlaces;
    qsizetype m_pageIndex = 0;
    RecordList<Character> m_characters;
    RecordList<SceneLocation> m_locations;
    std::vector<std::shared_ptr<BaseDatabaseObject>> m_changed;
    // What the lookups of the run found or made, by the text looked up.
    QHash<QString, std::shared_ptr<Character>> m_characterByName;
    QHash<QString, std::shared_ptr<SceneLocation>> m_locationByTitle;
    // The script parts of each scene, in list order.
    QHash<qint64, std::vector<const ScriptImportScriptPart *>> m_partsByScene;
};

void ImportRun::rollBackRecords()
{
    for (const std::shared_ptr<BaseDatabaseObject> &record : m_changed)
        record->loadForUUID(m_story, record->uuid());
    m_changed.clear();
}

bool ImportRun::write(bool clearBoard, bool foreign)
{
    m_pages = ImportReading::pages(m_script);
    for (const ScriptImportScriptPart &part : m_script.scriptParts())
        m_partsByScene[part.sceneID].push_back(&part);
    if (clearBoard && !clearTheBoard())
        return false;
    BoardEntity::retainOnBoardBoardEntitiesForBoardUUIDIntoItems(
        m_story, m_target.board.boardUUID(), m_placed);
    sortPlaced();
    if (!addCharactersAndLocations() || !setPageCount(foreign))
        return false;
    for (m_scene = 0; m_scene < std::size_t(m_script.scenes().size()); ++m_scene) {
        if (!importScene(m_script.scenes()[qsizetype(m_scene)]))
            return false;
    }
    return true;
}

// Every scene card of the board, wherever it stands, goes to the holding area.
bool ImportRun::clearTheBoard()
{
    RecordList<BoardEntity> cards;
    BoardEntity::retainBoardEntitiesOfTypeForBoardUUIDIntoItems(
        m_story, BoardEntity::kSceneCardType, m_target.board.boardUUID(), cards);
    for (const std::shared_ptr<BoardEntity> &card : cards) {
        if (card->onBoardFlag() == kHoldingArea)
            continue;
        card->setOnBoardFlag(kHoldingArea);
        if (!save(card))
            return false;
    }
    return true;
}

void ImportRun::sortPlaced()
{
    const qint64 fileType = m_target.shownStory.storyFileType();
    if (fileType == 4)
        BoardEntity::sortByStoryGroupsLayoutBoardPosition(m_story, m_placed);
    else if (fileType == 1)
        BoardEntity::sortByNormalLayoutBoardPosition(m_story, m_placed);
}

// Whether a record of the list has the text in the field, letter case aside.
template<class T, class Field>
bool containsText(const RecordList<T> &list, Field field, const QString &upper)
{
    return std::any_of(list.begin(), list.end(), [&](const std::shared_ptr<T> &record) {
        return std::invoke(field, *record).toUpper() == upper;
    });
}

std::shared_ptr<Character> ImportRun::newCharacter(const QString &name, qint64 sortOrder)
{
    auto character = std::make_shared<Character>();
    character->setStoryUUID(m_story.storyUUID());
    character->setCharacterName(name.toUpper());
    character->setCharacterTypeUUID(CharacterType::firstCharacterTypeUUID(m_story));
    character->setSortOrder(sortOrder);
    return insert(character, &m_characters) ? character : nullptr;
}

std::shared_ptr<SceneLocation> ImportRun::newLocation(const QString &title)
{
    auto location = std::make_shared<SceneLocation>();
    location->setStoryUUID(m_story.storyUUID());
    location->setTitle(title);
    location->setSortOrder(SceneLocation::maxSortOrderForSceneLocation(m_story) + 1);
    return insert(location, &m_locations) ? location : nullptr;
}

bool ImportRun::addCharactersAndLocations()
{
    // An empty entry names nobody and nowhere.
    records<Character>(m_story).retainAll(m_characters);
    for (const QString &name : m_script.characters().value_or(QStringList())) {
        if (name.isEmpty() || containsText(m_characters, &Character::characterName, name.toUpper()))
            continue;
        // A new character of the first type renumbers the types after it.
        const std::optional<qint64> sortOrder = Character::sortOrderForNewCharacterOfType(
            m_story, CharacterType::firstCharacterTypeUUID(m_story), m_context);
        if (!sortOrder || !newCharacter(name, *sortOrder))
            return false;
    }
    records<SceneLocation>(m_story).retainAll(m_locations);
    for (const QString &title : m_script.locations().value_or(QStringList())) {
        if (!title.isEmpty() && !containsText(m_locations, &SceneLocation::title, title.toUpper())
            && !newLocation(title.toUpper()))
            return false;
    }
    return true;
}

// A foreign file sets the page count to its own; a file of this story only
// raises it.
bool ImportRun::setPageCount(bool foreign)
{
    if (!m_target.beatSheet)
        return true;            // a story-group board shows no beat sheet
    BeatSheet &beatSheet = *m_target.beatSheet;
    const qint64 pages = m_pages.size();
    if (!foreign && pages <= beatSheet.pageCount())
        return true;
    beatSheet.setPageCount(pages);
    m_changed.push_back(std::shared_ptr<BaseDatabaseObject>(&beatSheet, [](auto *) {}));
    ChangeContext &context = m_target.pageCountContext ? *m_target.pageCountContext : m_context;
    if (!beatSheet.save(context))
        return false;
    return m_target.layout.pageCountChanged(beatSheet, context);
}

const std::vector<const ScriptImportScriptPart *> &ImportRun::partsOfScene(qint64 sceneID) const
{
    static const std::vector<const ScriptImportScriptPart *> none;
    const auto found = m_partsByScene.constFind(sceneID);
    return found == m_partsByScene.cend() ? none : *found;
}

std::shared_ptr<BoardEntity> ImportRun::placedEntity(const QString &boardEntityUUID) const
{
    for (const std::shared_ptr<BoardEntity> &entity : m_placed) {
        if (entity->boardEntityUUID() == boardEntityUUID)
            return entity;
    }
    return nullptr;
}

bool ImportRun::importScene(const ScriptImportScene &scene)
{
    std::shared_ptr<SceneCard> card;
    if (!scene.boardEntityUUID.isEmpty()) {
        if (std::shared_ptr<BoardEntity> entity = placedEntity(scene.boardEntityUUID)) {
            card = records<SceneCard>(m_story).getForUUID(entity->entityUUID());
            if (card && scene.includedFlag == 0) {
                entity->setOnBoardFlag(kHoldingArea);
                m_placed.releaseIf([&](const auto &e) { return e == entity; });
                return save(entity);
            }
            if (card) {
                m_previous = entity;    // a matched card keeps its place
                m_storyPlaces.clear();
            }
        }
    }
    const bool isNew = !card;
    if (isNew)
        card = newCard(scene);
    return card && writeScript(card, scene, isNew);
}

std::shared_ptr<SceneCard> ImportRun::newCard(const ScriptImportScene &scene)
{
    auto card = std::make_shared<SceneCard>();
    card->setStoryUUID(m_target.shownStory.storyUUID());
    card->setDescription(scene.slug);
    for (const ScriptImportScriptPart *part : partsOfScene(scene.sceneID)) {
        if (part->partType == ScriptPartType::Heading) {
            card->setSceneHeading(part->scriptText);
            break;
        }
    }
    if (!card->insertIntoDatabase(m_story, true, m_context))
        return nullptr;

    auto entity = std::make_shared<BoardEntity>();
    entity->setBoardUUID(m_target.board.boardUUID());
    entity->setEntityType(BoardEntity::kSceneCardType);
    entity->setEntityUUID(card->sceneCardUUID());
    entity->setWidth(kNewCardWidth);
    entity->setHeight(kNewCardHeight);
    entity->setOnBoardFlag(kOnBoard);
    const qint64 page = pageOf(scene);
    entity->setPageNumber(page);

    if (isStoryGroupBoard()) {
        placeInStoryColumn(entity);
    } else {
        std::shared_ptr<BoardEntity> neighbour;
        for (auto it = m_placed.records().rbegin(); it != m_placed.records().rend(); ++it) {
            if ((*it)->entityType() == BoardEntity::kSceneCardType && (*it)->pageNumber() == page) {
                neighbour = *it;
                break;
            }
        }
        placeInOrder(entity, neighbour ? stackedOn(*neighbour) : placeOfPageOnBoard(page));
    }
    if (!insert(entity, &m_placed))
        return nullptr;
    m_previous = entity;
    sortPlaced();
    return card;
}

// The page of a scene: the locked page of its page number, the first at or
// after the page of the scene before (a script whose acts number their pages
// anew uses a number again), else the first; 0 for none.
qint64 ImportRun::pageOf(const ScriptImportScene &scene)
{
    qsizetype index = m_pages.indexOf(scene.scriptPageNumber, m_pageIndex);
    if (index < 0)
        index = m_pages.indexOf(scene.scriptPageNumber);
    if (index >= 0)
        m_pageIndex = index;
    return qint64(index) + 1;
}

// 0.005 of the board right of and below a card: cards of one page stacked
// slightly apart.
QPointF ImportRun::stackedOn(const BoardEntity &card)
{
    return QPointF(float(double(card.percentageLeft()) + kNeighbourOffset),
                   float(double(card.percentageTop()) + kNeighbourOffset));
}

// The place of a page's first card, by the beat sheet's acts at its page
// count, which this run may have just changed.
QPointF ImportRun::placeOfPageOnBoard(qint64 page)
{
    const PagePlace place = placeOfPage(m_target.beatSheet, page);
    return QPointF(leftPercentageForStylePage(place.stylePage),
                   m_target.layout.topPercentageForAct(place.act ? place.act->actUUID() : QString()));
}

// Puts the card at the fractions, in the column under them.
void ImportRun::putAt(BoardEntity &entity, const QPointF &place)
{
    // The board is laid out at its zoom: the point is in its zoomed points.
    const Board &board = m_target.board;
    const float width = float(board.boardWidth()) * board.zoomPercentage();
    const float height = float(board.boardHeight()) * board.zoomPercentage();
    entity.setPercentageLeft(float(place.x()));
    entity.setPercentageTop(float(place.y()));
    const auto x = qint64(entity.percentageLeft() * width);
    const auto y = qint64(entity.percentageTop() * height);
    entity.setBeatBoardSectionUUID(
        m_target.layout.boardBeatAndPageNumberForPosition(x, y).section(u'|', 0, 0));
}

// A new card reads after the card of the scene before, so that the board
// (and its export) reads in the script's order. It takes the free place
// nearest to the one wished (cards of one page side by side) when that reads
// after it and before the place of the next page's first card; else the
// place wished when that reads after it; else it is stacked on the card
// before.
void ImportRun::placeInOrder(const std::shared_ptr<BoardEntity> &entity, const QPointF &wished)
{
    const qint64 page = entity->pageNumber();
    std::shared_ptr<BoardEntity> nextPage;
    if (page > 0 && page < m_pages.size()) {
        nextPage = std::make_shared<BoardEntity>();
        nextPage->setEntityType(BoardEntity::kSceneCardType);
        putAt(*nextPage, placeOfPageOnBoard(page + 1));
    }
    putAt(*entity, m_target.layout.placeClearOf(m_placed, float(wished.x()), float(wished.y())));
    if (readsAfter(entity, m_previous) && readsAfter(nextPage, entity))
        return;
    putAt(*entity, wished);
    if (readsAfter(entity, m_previous) || !m_previous)
        return;
    putAt(*entity, stackedOn(*m_previous));
}

// A story-group board has no columns of pages: a new card takes the next
// of the free places the layout finds after the card of the scene before for
// it and the new cards that follow it (in the column where a new scene goes,
// for the first), else it is stacked on that card.
void ImportRun::placeInStoryColumn(const std::shared_ptr<BoardEntity> &entity)
{
    if (m_storyPlaces.empty())
        m_storyPlaces = m_target.layout.storyPlacesAfter(m_placed, m_previous, newCardsFrom(m_scene));
    if (!m_storyPlaces.empty()) {
        const ImportBoardLayout::StoryPlace place = m_storyPlaces.front();
        m_storyPlaces.erase(m_storyPlaces.begin());
        entity->setBeatBoardSectionUUID(place.storyUUID);
        entity->setPercentageLeft(place.left);
        entity->setPercentageTop(place.top);
        if (readsAfter(entity, m_previous))
            return;
    }
    if (!m_previous)
        return;
    const QPointF stacked = stackedOn(*m_previous);
    entity->setBeatBoardSectionUUID(m_previous->beatBoardSectionUUID());
    entity->setPercentageLeft(float(stacked.x()));
    entity->setPercentageTop(float(stacked.y()));
}

// How many scenes from the one at index on get a new card one after another:
// up to the next that names a card placed on the board.
std::size_t ImportRun::newCardsFrom(std::size_t index) const
{
    const QList<ScriptImportScene> &scenes = m_script.scenes();
    qsizetype count = 1;
    while (qsizetype(index) + count < scenes.size()) {
        const QString &named = scenes[qsizetype(index) + count].boardEntityUUID;
        if (!named.isEmpty() && placedEntity(named))
            break;
        ++count;
    }
    return std::size_t(count);
}

bool ImportRun::isStoryGroupBoard() const
{
    return m_target.shownStory.storyFileType() != 1;
}

// Whether later reads after earlier in the export's order; a missing one
// stands anywhere.
bool ImportRun::readsAfter(const std::shared_ptr<BoardEntity> &later,
                           const std::shared_ptr<BoardEntity> &earlier) const
{
    return !later || !earlier
           || BoardReadingOrder::readsAfter(m_story, later, earlier, isStoryGroupBoard());
}

// The left edge of a place on the style's page scale. The layout answers for
// whole style pages; a place between two of them has its edge as far between
// theirs.
float ImportRun::leftPercentageForStylePage(double stylePage)
{
    ImportBoardLayout &layout = m_target.layout;
    const double below = std::floor(stylePage);
    const float left = layout.leftPercentageForPageNumber(qint64(below));
    if (stylePage == below)
        return left;
    const float next = layout.leftPercentageForPageNumber(qint64(below) + 1);
    return float(double(left) + (stylePage - below) * double(next - left));
}

// A card made by this run has no version, paragraphs or links to read yet.
bool ImportRun::writeScript(const std::shared_ptr<SceneCard> &card, const ScriptImportScene &scene,
                            bool isNew)
{
    std::shared_ptr<ScriptVersion> version;
    if (!isNew)
        version = ScriptVersion::getActiveScriptVersionForSceneCardUUID(m_story, card->sceneCardUUID());
    if (!version) {
        version = std::make_shared<ScriptVersion>();
        version->setSceneCardUUID(card->sceneCardUUID());
        version->setActiveFlag(1);
        version->setTitle(localizedString(u"INITIALSCRIPTVERSION"_s));
        version->setXMLString(u""_s);
        if (!insert(version))
            return false;
    }
    RecordList<ScriptVersionParagraph> paragraphs;
    if (!isNew && !ScriptVersionParagraph::retainScriptVersionParagraphsForScriptVersionUUIDIntoItems(
                      m_story, version->scriptVersionUUID(), paragraphs))
        return false;           // a script that cannot be read is not overwritten

    std::size_t k = 0;
    // The paragraph at k: an existing one reused in order, else a new one.
    // A new paragraph is written whole at once, in its place.
    auto writeAt = [&](int style, const QString &text) {
        if (k == paragraphs.size()) {
            auto paragraph = std::make_shared<ScriptVersionParagraph>();
            paragraph->setScriptVersionUUID(version->scriptVersionUUID());
            paragraph->setParagraphStyle(style);
            paragraph->setParagraphText(text);
            paragraph->setSortOrder(qint64(++k));
            return insert(paragraph, &paragraphs);
        }
        const std::shared_ptr<ScriptVersionParagraph> &paragraph = paragraphs[k++];
        paragraph->setParagraphStyle(style);
        paragraph->setParagraphText(text);
        return true;
    };
    // The card's character links, read once per scene.
    QSet<QString> linkedCharacters;
    if (!isNew) {
        RecordList<SceneCardCharacter> links;
        SceneCardCharacter::retainSceneCardCharactersForSceneCardUUIDIntoItems(
            m_story, card->sceneCardUUID(), links);
        for (const std::shared_ptr<SceneCardCharacter> &link : links)
            linkedCharacters.insert(link->characterUUID());
    }

    for (const ScriptImportScriptPart *scenePart : partsOfScene(scene.sceneID)) {
        const ScriptImportScriptPart &part = *scenePart;
        bool written = true;
        switch (part.partType) {
        case ScriptPartType::Heading:
            written = linkLocation(card, part.scriptText) && writeAt(1, part.scriptText);
            break;
        case ScriptPartType::Dialogue:
        case ScriptPartType::DualDialogue: {
            // The cue, then one paragraph per line: parentheticals and dialogue.
            if (!linkCharacter(*card, part.character, linkedCharacters) || !writeAt(3, part.character.toUpper()))
                return false;
            for (const QString &line : part.scriptText.split(u'\n')) {
                const QString trimmed = line.trimmed();
                if (trimmed.isEmpty())
                    continue;
                if (!writeAt(trimmed.startsWith(u'(') ? 32 : 31, trimmed))
                    return false;
            }
            break;
        }
        case ScriptPartType::Transition:
            written = writeAt(4, part.scriptText);
            break;
        default:
            written = writeAt(2, part.scriptText);
            break;
        }
        if (!written)
            return false;
    }

    while (paragraphs.size() > k) {
        const std::shared_ptr<ScriptVersionParagraph> extra = paragraphs.back();
        m_changed.push_back(extra);
        if (!extra->deleteFromDatabaseWithGroupUUID(QString(), m_context))
            return false;
        paragraphs.releaseIf([&](const auto &p) { return p == extra; }, true);
    }
    qint64 sortOrder = 0;
    for (const std::shared_ptr<ScriptVersionParagraph> &paragraph : paragraphs) {
        paragraph->setSortOrder(++sortOrder);
        if (!save(paragraph))
            return false;
    }
    return true;
}

bool ImportRun::linkLocation(const std::shared_ptr<SceneCard> &card, const QString &heading)
{
    const QString title = FinalDraftImport::locationOfHeading(heading);
    if (title.isEmpty())
        return true;
    std::shared_ptr<SceneLocation> &location = m_locationByTitle[title.toUpper()];
    if (!location) {
        Retained<SceneLocation> found = SceneLocation::retainSceneLocationForTitle(m_story, title);
        location = found ? found.shared() : newLocation(title);
        if (!location)
            return false;
    }
    card->setSceneLocationUUID(location->sceneLocationUUID());
    return save(card);
}

bool ImportRun::linkCharacter(SceneCard &card, const QString &cue, QSet<QString> &linked)
{
    const QString name = FinalDraftImport::characterOfCue(cue);
    if (name.isEmpty())
        return true;            // a cue without a name links nobody
    std::shared_ptr<Character> &character = m_characterByName[name.toUpper()];
    if (!character)
        character = Character::retainCharacterWithName(m_story, name).shared();
    if (!character) {
        // Unlike the file's list, a cue's character renumbers nothing.
        const QString characterType = CharacterType::firstCharacterTypeUUID(m_story);
        character = newCharacter(
            name, Character::maxSortOrderForCharacterOfCharacterTypeUUID(m_story, characterType) + 1);
        if (!character)
            return false;
    }
    if (linked.contains(character->characterUUID()))
        return true;
    linked.insert(character->characterUUID());
    auto link = std::make_shared<SceneCardCharacter>();
    link->setSceneCardUUID(card.sceneCardUUID());
    link->setCharacterUUID(character->characterUUID());
    return insert(link);
}

} // namespace

namespace {

// Where the scene intro of a heading ends: after a combined intro (INT./EXT.,
// EXT./INT., I/E. and their spellings with or without the dots and blanks),
// else after a "." within the first ten characters; -1 for no intro.
qsizetype endOfSceneIntro(const QString &heading)
{
    static const QRegularExpression combined(
        u"^(?:INT\\.?\\s*/\\s*EXT|EXT\\.?\\s*/\\s*INT|I\\.?\\s*/\\s*E|E\\.?\\s*/\\s*I)"
        "(?:\\.|(?=\\s|$))"_s,
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = combined.match(heading);
    if (match.hasMatch())
        return match.capturedLength();
    const qsizetype dot = heading.indexOf(u'.');
    return dot >= 0 && dot <= 9 ? dot + 1 : -1;
}

} // namespace

QString FinalDraftImport::locationOfHeading(const QString &heading)
{
    const QString text = heading.trimmed();
    QString rest = text;
    const qsizetype introEnd = endOfSceneIntro(text);
    if (introEnd >= 0) {
        rest = text.mid(introEnd);
        qsizetype cut = rest.lastIndexOf(u" - "_s);
        if (cut < 0)
            cut = rest.lastIndexOf(u'.');
        if (cut >= 0)
            rest = rest.left(cut);
    }
    const QString location = rest.trimmed();
    if (location.toUpper() == u"SCENE HEADING"_s)
        return {};
    return location;
}

QString FinalDraftImport::characterOfCue(const QString &cue)
{
    static const QRegularExpression extensions(u"(?:\\s*\\([^()]*\\))+\\s*$"_s);
    const QString name = cue.trimmed().remove(extensions).trimmed();
    return name.isEmpty() ? cue.trimmed() : name;
}

InterchangeResult FinalDraftImport::finishXMLImport(XMLParsedScript &script,
                                                    FinalDraftImportTarget &target,
                                                    ImportQuestions &questions,
                                                    ChangeContext &context)
{
    // The questions come before the transaction: no alert waits while the
    // file is locked for writing.
    const QString storyUUID = script.storyUUID();
    const QString boardUUID = script.boardUUID();
    bool clearBoard = false;
    bool foreign = false;
    if (storyUUID.isEmpty()) {
        clearBoard = foreign = true;
    } else if (storyUUID == target.shownStory.storyUUID()) {
        if (!boardUUID.isEmpty() && boardUUID != target.board.boardUUID()) {
            if (!questions.askYes(u"IMPORTINGDIFFERENTBOARD"_s))
                return InterchangeResult::failure({});
            clearBoard = true;
        }
    } else {
        if (!questions.askYes(u"NOTIMPORTINGTHISSTORYFDX"_s))
            return InterchangeResult::failure({});
        script.setStoryUUID(QString());
        clearBoard = foreign = true;
    }

    Database *database = target.project.database();
    if (!database)
        return InterchangeResult::failure(u"IMPORTFINALDRAFTFAILED"_s, u"no project file"_s);
    ImportRun run(script, target, context);
    bool committed = false;
    {
        ChangeTransaction transaction(*database, context);
        committed = transaction.isActive() && run.write(clearBoard, foreign) && transaction.commit();
    }
    if (!committed) {
        run.rollBackRecords();
        logLine("Error: %s", "the script import was rolled back");
        return InterchangeResult::failure(u"IMPORTFINALDRAFTFAILED"_s);
    }
    return InterchangeResult::success({});
}
