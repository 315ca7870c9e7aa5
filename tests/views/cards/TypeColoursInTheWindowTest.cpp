/*
 * Follows the colour of a type from the project file to the pixels of a card that wears it. Each
 * TypeCase names a type table and holds a function that inserts records wearing a type; the Placed
 * it returns tells the test how to find the card, on the board canvas, as a tracking item under a
 * board card, or in a character's full view. One parameterised test then changes the colour
 * through the list window, undo, redo and a partner's batch. After each change it reads the file
 * first, then counts the card's pixels and compares the open windows with the file.
 */
#include "DocumentFixture.h"
#include "TabStripClicks.h"
#include "ViewSnapshots.h"

#include "app/preferences/PreferenceListWindow.h"
#include "app/preferences/Preferences.h"
#include "controls/CustomView.h"
#include "controls/QtColor.h"
#include "core/Story.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardLabel.h"
#include "records/board/BoardSequence.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "records/annotations/EntityFact.h"
#include "records/annotations/EntityNote.h"
#include "records/annotations/EntityTracking.h"
#include "records/picklists/EntityAttachmentType.h"
#include "records/picklists/EntityFactTopic.h"
#include "records/picklists/EntityNoteType.h"
#include "records/picklists/EntityTrackingType.h"
#include "records/picklists/BoardLabelType.h"
#include "records/picklists/CharacterType.h"
#include "records/picklists/RelationshipType.h"
#include "records/picklists/SequenceType.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "session/ProjectSession.h"
#include "viewmodels/cardlists/PreferenceListModel.h"
#include "views/cardlists/PreferenceItemRow.h"
#include "views/cardlists/PreferenceListView.h"
#include "views/cards/BeatViewController.h"
#include "views/cards/CharacterViewController.h"
#include "views/cards/EntityNoteViewController.h"
#include "views/cards/SequenceCardViewController.h"
#include "views/fullviews/FullObjectViewController.h"
#include "views/fullviews/FullViewFrame.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/FullViewWindows.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>

namespace {

constexpr ProjectKind kMovie{1, 1};

// Where a card wears the colour of a type: the record it shows, and the
// character whose full view lists it (none for a board card).
struct Placed {
    // The uuid the card is found by: the board entity, sequence or label for a board card, the
    // row's record for a listed one. It is empty when an insert failed, which stops the test
    // before it looks for a card.
    QString key;
    QString character;
    bool trackingItem = false;      // the tracking entry shown under the board card of the key
};

// A card that wears the colour of a type: the type's list window (Project >
// the type list), its table, the types it is chosen from and its colour
// column, and how the card comes where the writer sees it.
struct TypeCase {
    // Also the source of the test's name, so two cases must still differ once spaces and
    // punctuation are dropped.
    const char *name;
    MenuItem menu;
    // Has to be the number of the list that the menu item opens, since the test asks for the open
    // window by it.
    int listType;
    // The key column is built from it too: "CharacterType" gives tblCharacterType and
    // CharacterTypeUUID.
    const char *typeClass;          // the type's table is "tbl" and this
    // Appended straight after "DeletedFlag = 0", so a filter begins with " AND"; an empty one
    // takes the whole table.
    const char *typeFilter;         // the types of its list, as SQL
    const char *colourColumn;
    // This and the column number describe the change in the partner's batch, and must name the
    // same table and column as the two texts above.
    int tableNumber;
    int columnNumber;
    // Puts a card wearing the type on the board or in a character's lists.
    std::function<Placed(Story &project, const QString &story, Board &board, const QString &type)> place;
    // The least number of pixels of the type's colour the card shows: its
    // top stripe, or its fill.
    int pixels;
};

// GoogleTest finds this by the argument's namespace and prints the case's name in messages instead
// of the bytes of the struct.
void PrintTo(const TypeCase &c, std::ostream *out)
{
    *out << c.name;
}

// The board card of the record with the key, on the canvas.
CardViewController *boardCardOf(Document &document, const QString &key)
{
    // Each kind of card reaches its record through its own accessor, hence three casts. The key is
    // compared with the board entity's uuid, not with that of the character or relationship it
    // stands for, and a card without a record is passed over.
    for (CardViewController *card : document.sections().boardsSection->canvas()->controls()) {
        if (const auto *object = qobject_cast<CharacterViewController *>(card);
            object && object->boardEntity() && object->boardEntity()->uuid() == key)
            return card;
        if (const auto *sequence = qobject_cast<SequenceCardViewController *>(card);
            sequence && sequence->boardSequence() && sequence->boardSequence()->uuid() == key)
            return card;
        if (const auto *label = qobject_cast<EntityNoteViewController *>(card);
            label && label->boardLabel() && label->boardLabel()->uuid() == key)
            return card;
    }
    return nullptr;
}

// How many pixels of the card, as it is drawn, are of the colour.
int pixelsOf(CardViewController *card, const QColor &colour)
{
    // The card is rendered afresh, children included. RGB32 has no transparency, so the comparison
    // below is between plain opaque colours, and pixels blended at edges or under text do not
    // count.
    const QImage drawn = card->view()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x)
            count += drawn.pixelColor(x, y).rgb() == colour.rgb() ? 1 : 0;
    }
    return count;
}

// The item of the tracking entry under the board card of the key.
CardViewController *trackingItemOf(Document &document, const QString &key)
{
    CardViewController *card = boardCardOf(document, key);
    const QList<BeatViewController *> items =
        card ? card->view()->findChildren<BeatViewController *>() : QList<BeatViewController *>();
    // Just one item is accepted. With none or several it would be unclear which entry was
    // measured, so the caller gets null and fails.
    return items.size() == 1 ? items.front() : nullptr;
}

// The card of the record in the character's full view, on whichever tab
// lists it.
CardViewController *listedCardOf(Document &document, const QString &character, const QString &key)
{
    FullViewWindows &views = *document.sections().fullViews;
    FullViewWindow *window = views.window(FullViewKind::Character);
    // A window already showing this character is kept, along with the tab it is on, so later steps
    // look at the same view that was open while the colour changed.
    if (!window || window->objectView()->shownUUID() != character) {
        if (!views.open(FullViewKind::Character, character))
            return nullptr;
        // Fetched again, because the pointer from before the open may be null.
        window = views.window(FullViewKind::Character);
    }
    FullViewFrame &frame = *window->objectView()->fullView();
    // The list is asked for anew on each call, since another tab may bring another list; a tab
    // without one simply yields null.
    const auto shown = [&]() -> CardViewController * {
        CardListView *list = frame.list();
        for (int row = 0; list && row < list->model()->rowCount(); ++row) {
            if (list->model()->row(row).uuid == key)
                return dynamic_cast<CardViewController *>(list->rowWidget(row));
        }
        return nullptr;
    };
    // No tab is clicked when the current one already lists the record. Otherwise tabs 0 to 7 are
    // tried in turn, with events processed after each click so the new list can fill before it is
    // searched.
    for (qint64 tab = 0; tab < 8 && !shown(); ++tab) {
        if (clickTab(frame.tabStrip(), tab))
            QApplication::processEvents();
    }
    return shown();
}

// A character of the story, without a type.
QString madeCharacter(Story &project, const QString &story)
{
    auto character = inserted<Character>(project, [&](Character &made) {
        made.setCharacterName(QStringLiteral("Ann"));
        made.setStoryUUID(story);
    });
    return character ? character->uuid() : QString();
}

// A board entity of the object, on the board's first section.
QString placedEntity(Story &project, Board &board, qint64 entityType, const QString &object,
                     bool trackingShown = false)
{
    // Callers pass entity type 1 with a character and 4 with a relationship. The result is the
    // entity's own uuid, the one boardCardOf() looks for.
    auto entity = inserted<BoardEntity>(project, [&](BoardEntity &made) {
        made.setBoardUUID(board.boardUUID());
        made.setEntityType(entityType);
        made.setEntityUUID(object);
        made.setOnBoardFlag(1);
        made.setWidth(300);
        made.setHeight(70);
        // Needs a board with at least one section; SetUp() checks that before a case runs.
        made.setBeatBoardSectionUUID(board.beatBoardSections.front()->uuid());
        // Set just for the tracking case, which needs the entry's item to exist under the card.
        made.setTrackingVisibleFlag(trackingShown ? 1 : 0);
    });
    return entity ? entity->uuid() : QString();
}

// The pixel counts leave room for text and borders. A stripe case asks for 200, less than one row
// across an entity 300 wide; a label of 200 by 60 has 12000 pixels and must show 1000 of them.
const TypeCase kTypeCases[] = {
    {"a character's type stripes its board card", MenuItem::mnuQMKPCharacterTypes, 1, "CharacterType", "",
     "IndicatorColor", CharacterType::kTableNumber, CharacterType::IndicatorColorColumn,
     [](Story &project, const QString &story, Board &board, const QString &type) {
         auto character = inserted<Character>(project, [&](Character &made) {
             made.setCharacterName(QStringLiteral("Ann"));
             made.setCharacterTypeUUID(type);
             made.setStoryUUID(story);
         });
         // Without a character no entity is made, and the empty key ends the test at its first
         // check of the placing.
         return Placed{character ? placedEntity(project, board, 1, character->uuid()) : QString(), {}};
     },
     200},
    {"a relationship's type stripes its board card", MenuItem::mnuQMKPRelationshipTypes, 2,
     "RelationshipType", "", "IndicatorColor", RelationshipType::kTableNumber,
     RelationshipType::IndicatorColorColumn,
     [](Story &project, const QString &story, Board &board, const QString &type) {
         auto relationship = inserted<Relationship>(project, [&](Relationship &made) {
             made.setTitle(QStringLiteral("Rivals"));
             made.setRelationshipTypeUUID(type);
             made.setStoryUUID(story);
         });
         return Placed{relationship ? placedEntity(project, board, 4, relationship->uuid()) : QString(), {}};
     },
     200},
    {"a sequence's type fills its card", MenuItem::mnuQMKPSequenceTypes, 34, "SequenceType", "", "FillColor",
     SequenceType::kTableNumber, SequenceType::FillColorColumn,
     [](Story &project, const QString &, Board &board, const QString &type) {
         // A sequence lies on the board itself, with no board entity between, so its own uuid is
         // the key and the story's uuid is not needed.
         auto sequence = inserted<BoardSequence>(project, [&](BoardSequence &made) {
             made.setBoardUUID(board.boardUUID());
             made.setOnBoardFlag(1);
             made.setTitle(QStringLiteral("Chase"));
             made.setSequenceTypeUUID(type);
             made.setWidth(250);
             made.setHeight(175);
         });
         return Placed{sequence ? sequence->uuid() : QString(), {}};
     },
     1000},
    {"a label's type fills its card", MenuItem::mnuQMKPLabelTypes, 35, "BoardLabelType", "", "FillColor",
     BoardLabelType::kTableNumber, BoardLabelType::FillColorColumn,
     [](Story &project, const QString &, Board &board, const QString &type) {
         // Like a sequence, a label is its own board record, but it is also put on a section.
         auto label = inserted<BoardLabel>(project, [&](BoardLabel &made) {
             made.setBoardUUID(board.boardUUID());
             made.setBoardLabelTypeUUID(type);
             made.setDescription(QStringLiteral("Rain"));
             made.setWidth(200);
             made.setHeight(60);
             made.setBeatBoardSectionUUID(board.beatBoardSections.front()->uuid());
         });
         return Placed{label ? label->uuid() : QString(), {}};
     },
     1000},
    {"a board card's tracking entry's type fills its item", MenuItem::mnuQMKPTTCharacters, 10,
     "EntityTrackingType", " AND EntityType = 1", "FillColor", EntityTrackingType::kTableNumber,
     EntityTrackingType::FillColorColumn,
     [](Story &project, const QString &story, Board &board, const QString &type) {
         // Its tracking shown under it, as its ≡ left it.
         const QString entity = placedEntity(project, board, 1, madeCharacter(project, story), true);
         // The entry belongs to the board entity, not to the character behind it; that is what
         // puts it under the board card.
         auto entry = inserted<EntityTracking>(project, [&](EntityTracking &made) {
             made.setEntityType(1);
             made.setEntityUUID(entity);
             made.setEntityTrackingTypeUUID(type);
             made.setDescription(QStringLiteral("Limps"));
             made.setSortOrder(1);
         });
         // The key is the card's, not the entry's: trackingItemOf() finds the card first and then
         // the single item inside it.
         return Placed{entry ? entity : QString(), {}, true};
     },
     300},
    {"a character's note's type fills its card", MenuItem::mnuQMKPENTCharacters, 18, "EntityNoteType",
     " AND EntityType = 1", "FillColor", EntityNoteType::kTableNumber, EntityNoteType::FillColorColumn,
     [](Story &project, const QString &story, Board &, const QString &type) {
         const QString character = madeCharacter(project, story);
         auto note = inserted<EntityNote>(project, [&](EntityNote &made) {
             made.setEntityType(1);
             made.setEntityUUID(character);
             made.setEntityNoteTypeUUID(type);
             made.setNote(QStringLiteral("A scar"));
             made.setSortOrder(1);
         });
         // Naming the character sends the search to that character's full view instead of the
         // board.
         return Placed{note ? note->uuid() : QString(), character};
     },
     1000},
    {"a character's fact's topic fills its card", MenuItem::mnuQMKPEFTCharacters, 4, "EntityFactTopic",
     " AND EntityType = 1", "FillColor", EntityFactTopic::kTableNumber, EntityFactTopic::FillColorColumn,
     [](Story &project, const QString &story, Board &, const QString &type) {
         const QString character = madeCharacter(project, story);
         // A fact has a topic where the other records have a type; the rest of the path is the
         // same as for a note.
         auto fact = inserted<EntityFact>(project, [&](EntityFact &made) {
             made.setEntityType(1);
             made.setEntityUUID(character);
             made.setEntityFactTopicUUID(type);
             made.setFact(QStringLiteral("Left-handed"));
             made.setSortOrder(1);
         });
         return Placed{fact ? fact->uuid() : QString(), character};
     },
     1000},
    {"a character's tracking entry's type fills its card", MenuItem::mnuQMKPTTCharacters, 10,
     "EntityTrackingType", " AND EntityType = 1", "FillColor", EntityTrackingType::kTableNumber,
     EntityTrackingType::FillColorColumn,
     [](Story &project, const QString &story, Board &, const QString &type) {
         const QString character = madeCharacter(project, story);
         // Here the entry hangs on the character, unlike the board case above with the same type
         // table, so it shows in the full view's list.
         auto entry = inserted<EntityTracking>(project, [&](EntityTracking &made) {
             made.setEntityType(1);
             made.setEntityUUID(character);
             made.setEntityTrackingTypeUUID(type);
             made.setDescription(QStringLiteral("Limps"));
             made.setSortOrder(1);
         });
         return Placed{entry ? entry->uuid() : QString(), character};
     },
     1000},
    {"a character's attachment's type fills its card", MenuItem::mnuQMKPEATCharacters, 26,
     "EntityAttachmentType", " AND EntityType = 1", "FillColor", EntityAttachmentType::kTableNumber,
     EntityAttachmentType::FillColorColumn,
     [](Story &project, const QString &story, Board &, const QString &type) {
         const QString character = madeCharacter(project, story);
         auto attachment = inserted<Attachment>(project, [&](Attachment &made) {
             made.setTitle(QStringLiteral("Letter"));
             made.setStoryUUID(story);
         });
         // The type is worn by the link between character and attachment, not by the attachment,
         // so the link's uuid is the key. The link is tried only when there is an attachment to
         // point at.
         auto link = attachment ? inserted<EntityAttachment>(project, [&](EntityAttachment &made) {
             made.setEntityType(1);
             made.setEntityUUID(character);
             made.setAttachmentUUID(attachment->uuid());
             made.setEntityAttachmentTypeUUID(type);
             made.setSortOrder(1);
         })
                                : nullptr;
         return Placed{link ? link->uuid() : QString(), character};
     },
     1000},
};

class TypeColoursInTheWindow : public ::testing::TestWithParam<TypeCase>
{
protected:
    // A failed assertion here keeps the test body from running, so the body may use the current
    // board and its first section without checking them again.
    void SetUp() override
    {
        file = fixture.completedProjectFile(kMovie, QStringLiteral("Types"));
        document = fixture.open(file);
        ASSERT_NE(document, nullptr);
        document->windowBecameKey();
        ASSERT_NE(document->boards(), nullptr);
        ASSERT_NE(document->boards()->currentBoard(), nullptr);
        ASSERT_FALSE(document->boards()->currentBoard()->beatBoardSections.empty());
    }
    // Matters when a test stopped at an assertion with the list window still open. Closing does
    // not clear listWindow() at once, so events are run until it does.
    void TearDown() override
    {
        if (PreferenceListWindow *window = fixture.controller().preferences().listWindow()) {
            window->close();
            spinUntil([this] { return !fixture.controller().preferences().listWindow(); });
        }
    }

    // Reads the project file itself rather than the records in memory, so a change that was never
    // saved shows up as a difference.
    QString stored(const QString &sql) const { return fileValue(file, sql); }

    // Declared first and so destroyed last, after the members that depend on it; the document is a
    // plain pointer and is not deleted here.
    DocumentFixture fixture;
    QString file;
    Document *document = nullptr;
};

} // namespace

// A type recoloured in its list window (the well clicked, a colour typed in
// the colour chooser, OK), that recolouring undone and redone from the Edit
// menu, and a partner's batch recolouring it: the card wearing the type (on
// the board, or in a character's full view) shows each colour the file then holds as the window draws it, and every
// open window shows what the file holds.
TEST_P(TypeColoursInTheWindow, ACardWearsTheColourItsTypeHolds)
{
    const TypeCase &c = GetParam();
    const QString table = QStringLiteral("tbl") + QLatin1String(c.typeClass);
    const QString keyColumn = QLatin1String(c.typeClass) + QStringLiteral("UUID");
    // The first live type in list order. For character types this reads: SELECT CharacterTypeUUID
    // FROM tblCharacterType WHERE DeletedFlag = 0 ORDER BY SortOrder LIMIT 1.
    const QString type = stored(QStringLiteral("SELECT %1 FROM %2 WHERE DeletedFlag = 0%3 ORDER BY SortOrder LIMIT 1")
                                    .arg(keyColumn, table, QLatin1String(c.typeFilter)));
    ASSERT_FALSE(type.isEmpty());
    const auto colourInFile = [&] {
        return stored(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '%4'")
                          .arg(QLatin1String(c.colourColumn), table, keyColumn, type));
    };
    // Kept as the file's exact text, because undo must bring back this very value.
    const QString first = colourInFile();
    Board *board = document->boards()->currentBoard();
    const Placed placed = c.place(*document->currentStory(), document->thisStory()->uuid(), *board, type);
    ASSERT_FALSE(placed.key.isEmpty());
    // The records were inserted behind the canvas, so it has to be reloaded before it has a card
    // for them.
    document->sections().boardsSection->reload();
    // Searched for at every step instead of being kept, since a refresh may replace the card's
    // widget and leave an old pointer dangling.
    const auto card = [&] {
        if (placed.trackingItem)
            return trackingItemOf(*document, placed.key);
        return placed.character.isEmpty() ? boardCardOf(*document, placed.key)
                                          : listedCardOf(*document, placed.character, placed.key);
    };
    // An assertion that fails in here leaves the lambda only: the step is reported and the test
    // goes on to the next one.
    const auto expectCardWears = [&](const QString &colourText, const char *step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(colourInFile(), colourText);
        // Lets pending updates reach the widgets before the card is looked up and drawn.
        QApplication::processEvents();
        CardViewController *shown = card();
        ASSERT_NE(shown, nullptr);
        const QColor colour = QtColor::fromColorString(colourText);
        EXPECT_GE(pixelsOf(shown, colour), c.pixels) << "no " << qPrintable(colour.name());
        ViewSnapshots::expectEveryWindowShowsTheFile(fixture, file, *document, step);
    };
    expectCardWears(first, "opened");

    fixture.app().menus().action(c.menu)->trigger();
    PreferenceListWindow *window = fixture.controller().preferences().listWindow(c.listType);
    ASSERT_NE(window, nullptr);
    const int row = window->list()->model()->rowOf(type);
    ASSERT_GE(row, 0);
    PreferenceItemRow *item = window->list()->rowWidget(row);
    ASSERT_NE(item, nullptr);
    QTest::mouseClick(item->well(PreferenceListModel::Well::Main), Qt::LeftButton);
    // The chooser is a child of the row's widget and is found by object name. It has to be open
    // without blocking, or the click above would not return.
    auto *chooser = item->findChild<QColorDialog *>(QStringLiteral("wellColorDialog"));
    ASSERT_NE(chooser, nullptr);
    QLineEdit *html = nullptr;
    for (QLineEdit *field : chooser->findChildren<QLineEdit *>()) {
        // Qt gives no direct access to the chooser's field for the colour's name, so it is
        // recognised by its text, which begins with '#'.
        if (field->text().startsWith(u'#'))
            html = field;
    }
    ASSERT_NE(html, nullptr);
    // The old text is selected so that typing replaces it rather than adding to it.
    html->selectAll();
    QTest::keyClicks(html, QStringLiteral("#0000ff"));
    QDialogButtonBox *buttons = chooser->findChild<QDialogButtonBox *>();
    ASSERT_NE(buttons, nullptr);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    // The typed #0000ff is red 0, green 0 and blue 255, stored as these three decimal numbers with
    // 255 as a fourth part.
    expectCardWears(QStringLiteral("0|0|255|255"), "recoloured in its window");

    window->close();
    // The window must be gone before the document is made key again, so that Undo is triggered
    // with the document in front.
    ASSERT_TRUE(spinUntil([this] { return !fixture.controller().preferences().listWindow(); }));
    document->windowBecameKey();
    fixture.app().menus().action(MenuItem::mnuEUndo)->trigger();
    expectCardWears(first, "undone");
    fixture.app().menus().action(MenuItem::mnuERedo)->trigger();
    expectCardWears(QStringLiteral("0|0|255|255"), "redone");

    // The colour is green this time: the card is blue after the redo, so one that missed the batch
    // cannot pass. The table number, uuid and column tell the session what was changed.
    ASSERT_TRUE(applyPartnersBatch(*document->session(), file,
                                   qPrintable(QStringLiteral("UPDATE %1 SET %2 = '0|255|0|255' WHERE %3 = '%4'")
                                                  .arg(table, QLatin1String(c.colourColumn), keyColumn, type)),
                                   c.tableNumber, type, RecordChange::Updated, {c.columnNumber}));
    expectCardWears(QStringLiteral("0|255|0|255"), "a partner's batch");
}

INSTANTIATE_TEST_SUITE_P(Types, TypeColoursInTheWindow, ::testing::ValuesIn(kTypeCases),
                         [](const ::testing::TestParamInfo<TypeCase> &info) {
                             // The case's words run together: "ACharactersTypeStripesItsBoardCard".
                             std::string name;
                             // True when the next letter starts a word. In "a character's type"
                             // the spaces set it, while the apostrophe is dropped and leaves it
                             // alone, which gives "ACharactersType" and not "ACharacterSType".
                             bool capital = true;
                             for (const char *at = info.param.name; *at; ++at) {
                                 // GoogleTest takes only letters, digits and underscores in a
                                 // name. The cast is needed because isalnum() is undefined for a
                                 // negative char.
                                 if (!std::isalnum(static_cast<unsigned char>(*at))) {
                                     capital = capital || *at == ' ';
                                     continue;
                                 }
                                 name += capital ? char(std::toupper(static_cast<unsigned char>(*at))) : *at;
                                 capital = false;
                             }
                             return name;
                         });
