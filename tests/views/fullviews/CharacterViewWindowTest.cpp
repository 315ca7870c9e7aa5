#include "TabStripClicks.h"
#include "DocumentFixture.h"
#include "ListRowDrags.h"
#include "MemberRows.h"
#include "ShownEditors.h"
#include "TypedLineFields.h"
#include "ViewSnapshots.h"

#include "TableDump.h"
#include "TestSupport.h"
#include "WindowDrops.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "document/Document.h"
#include "views/editors/EditRelationshipMemberConflictViewController.h"
#include "document/guide/DocumentGuide.h"
#include "document/DocumentController.h"
#include "document/guide/InfoWindows.h"
#include "document/guide/infoWindowController.h"
#include "platform/StringTable.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "records/picklists/RelationshipType.h"
#include "records/world/Relationship.h"
#include "records/world/RelationshipMember.h"
#include "records/world/RelationshipMemberConflict.h"
#include "session/ProjectSession.h"
#include "views/beats/BeatSection.h"
#include "views/common/BeatSectionTabViewController.h"
#include "viewmodels/cardlists/CardListModel.h"
#include "views/cardlists/CardListView.h"
#include "views/fullviews/CharacterFullView.h"
#include "views/fullviews/CharacterTypeComboBox.h"
#include "views/fullviews/FieldTextEdit.h"
#include "views/fullviews/FullObjectViewController.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/FullViewWindows.h"
#include "views/fullviews/RelationshipFullView.h"
#include "views/editors/AddEntityNoteViewController.h"
#include "views/editors/EditRelationshipMemberViewController.h"
#include "views/fullviews/FullViewFrame.h"
#include "views/notes/EditPopovers.h"
#include "views/fullviews/RelationshipMemberListView.h"
#include "views/fullviews/RelationshipTypeComboBox.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QDropEvent>
#include <QMimeData>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr ProjectKind kMovie{1, 1};

// Two character types, three characters (CAT deleted), a thing and a
// relationship of ANN and the lamp.
const char *kWorld =
    "DELETE FROM tblCharacterType; DELETE FROM tblRelationshipType;"
    "INSERT INTO tblCharacterType (CharacterTypeUUID, Title, SortOrder, DeletedFlag) VALUES "
    "('hero', 'Hero', 1, 0), ('mentor', 'Mentor', 2, 0);"
    "INSERT INTO tblRelationshipType (RelationshipTypeUUID, Title, SortOrder, DeletedFlag) VALUES "
    "('family', 'Family', 1, 0);"
    "INSERT INTO tblCharacter (CharacterUUID, StoryUUID, CharacterName, CharacterNumber, "
    "CharacterTypeUUID, Gender, SortOrder, NeedsFixing5, DeletedFlag) "
    "SELECT v.*, 0 FROM (SELECT 'ann', (SELECT StoryUUID FROM tblStory LIMIT 1), 'ANN', 'A1', "
    "'hero', 'F', 1, 'fifth' UNION SELECT 'bob', (SELECT StoryUUID FROM tblStory LIMIT 1), "
    "'BOB', 'B2', 'hero', 'M', 2, '') v;"
    "INSERT INTO tblCharacter (CharacterUUID, CharacterName, CharacterNumber, DeletedFlag) "
    "VALUES ('cat', 'CAT', 'C3', 1);"
    "INSERT INTO tblThing (ThingUUID, StoryUUID, Title, SortOrder, DeletedFlag) VALUES "
    "('lamp', (SELECT StoryUUID FROM tblStory LIMIT 1), 'LAMP', 1, 0);"
    "INSERT INTO tblRelationship (RelationshipUUID, StoryUUID, RelationshipTypeUUID, Title, "
    "SortOrder, DeletedFlag) VALUES ('pair', (SELECT StoryUUID FROM tblStory LIMIT 1), "
    "'family', 'PAIR', 1, 0);"
    "INSERT INTO tblRelationshipMember (RelationshipMemberUUID, RelationshipUUID, EntityType, "
    "EntityUUID, SortOrder, DeletedFlag) VALUES ('m-ann', 'pair', 1, 'ann', 1, 0), "
    "('m-lamp', 'pair', 3, 'lamp', 2, 0);"
    "INSERT INTO tblRelationshipMemberConflict (RelationshipMemberConflictUUID, "
    "RelationshipMemberUUID, Conflict, SortOrder, DeletedFlag) VALUES "
    "('c-1', 'm-ann', 'jealousy', 1, 0);"
    "INSERT INTO tblEntityNote (EntityNoteUUID, EntityType, EntityUUID, EntityNoteTypeUUID, Note, "
    "SortOrder, DeletedFlag) SELECT 'n-pair', 4, 'pair', EntityNoteTypeUUID, 'a secret', 1, 0 "
    "FROM tblEntityNoteType WHERE DeletedFlag = 0 AND EntityType = 4 ORDER BY SortOrder LIMIT 1;";

// The file without the view settings the windows write as they go.
QString dumpOf(const QString &path)
{
    QStringList lines = tableDump(path).split(QLatin1Char('\n'));
    lines.removeIf([](const QString &line) {
        return line.contains(QLatin1String("QMKLastFullViewSelected"))
            || line.contains(QLatin1String("QMKFullObjectViewStack"))
            || line.contains(QLatin1String("TabSectionSelected"))
            || line.contains(QLatin1String("QMKDetailView"));
    });
    return lines.join(QLatin1Char('\n'));
}

void typeAndTab(QWidget *field, const QString &text)
{
    field->setFocus();
    if (auto *line = qobject_cast<QLineEdit *>(field))
        line->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
}

class CharacterWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        file = fixture.projectFile(kMovie, QStringLiteral("Characters"), QString::fromLatin1(kWorld));
        document = fixture.open(file);
        ASSERT_NE(document, nullptr);
        document->windowBecameKey();
        undo = fixture.app().menus().action(MenuItem::mnuEUndo);
        ASSERT_NE(document->sections().fullViews, nullptr);
        fixture.controller().setQuestionPresenter(
            [this](const QString &title, const QString &message, QWidget *,
                   SectionHost::Answered answered) {
                questions << title + QStringLiteral(": ") + message;
                answered(answers.isEmpty() ? 1 : answers.takeFirst());
            });
    }

    FullViewWindow *open(FullViewKind kind, const QString &uuid)
    {
        if (!document->sections().fullViews->open(kind, uuid))
            return nullptr;
        FullViewWindow *window = document->sections().fullViews->window(kind);
        if (!window)
            return nullptr;
        window->resize(1100, 760);
        // Keys move the focus only in the active window.
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            ADD_FAILURE() << "the window did not become active";
        return window;
    }
    CharacterFullView *characterView(const QString &uuid)
    {
        FullViewWindow *window = open(FullViewKind::Character, uuid);
        return window ? dynamic_cast<CharacterFullView *>(window->objectView()->fullView())
                      : nullptr;
    }
    RelationshipFullView *relationshipView(const QString &uuid)
    {
        FullViewWindow *window = open(FullViewKind::Relationship, uuid);
        return window ? dynamic_cast<RelationshipFullView *>(window->objectView()->fullView())
                      : nullptr;
    }
    QString value(const QString &sql) const { return fileValue(file, sql); }
    QString undoTitle() const { return undo->text().mid(5); }

    DocumentFixture fixture;
    QString file;
    Document *document = nullptr;
    QAction *undo = nullptr;
    QStringList questions;
    QList<int> answers;
};

} // namespace

// Each field typed into and left with Tab is stored as one step under its
// title; Edit > Undo shows the old value in the field again.
TEST_F(CharacterWindows, TypingIntoEachFieldAndPressingTab)
{
    CharacterFullView *view = characterView(QStringLiteral("bob"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->nameField()->text(), QStringLiteral("BOB"));
    EXPECT_EQ(view->numberField()->text(), QStringLiteral("B2"));
    EXPECT_EQ(view->typeBox()->textField()->text(), QStringLiteral("Hero"));
    EXPECT_TRUE(view->view()->window()->windowTitle().endsWith(" - Characters - BOB"));
    struct Case {
        const char *name;
        std::function<QWidget *()> field;
        const char *typed;
        const char *column;
        const char *stored;
        const char *undoKey;
        const char *shownBefore;
    };
    const Case cases[] = {
        {"name", [&] { return view->nameField(); }, "robert", "CharacterName", "ROBERT",
         "CHARACTERNAMECHANGE", "BOB"},
        {"number", [&] { return view->numberField(); }, "r9", "CharacterNumber", "r9",
         "CHARACTERNAMECHANGE", "B2"},
        {"gender", [&] { return view->genderField(); }, "X", "Gender", "X", "CHARACTERCHANGES",
         "M"},
        {"age", [&] { return view->ageField(); }, "41", "Age", "41", "CHARACTERCHANGES", ""},
        {"description", [&] { return view->field(0); }, "tall", "Description", "tall",
         "CHARACTERCHANGES", ""},
        {"wants", [&] { return view->field(1); }, "gold", "Wants", "gold", "CHARACTERCHANGES", ""},
        {"needs", [&] { return view->field(2); }, "rest", "Needs", "rest", "CHARACTERCHANGES", ""},
        {"needs fixing", [&] { return view->field(3); }, "temper", "NeedsFixing1", "temper",
         "CHANGETOCHARACTER", ""},
    };
    const auto shown = [](QWidget *field) {
        if (auto *line = qobject_cast<QLineEdit *>(field))
            return line->text();
        return static_cast<FieldTextEdit *>(field)->toPlainText();
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = dumpOf(file);
        QWidget *field = c.field();
        typeAndTab(field, QString::fromLatin1(c.typed));
        EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM tblCharacter WHERE CharacterUUID = 'bob'")
                            .arg(QLatin1String(c.column))),
                  QString::fromLatin1(c.stored));
        EXPECT_EQ(undoTitle(), localizedString(QLatin1String(c.undoKey)));
        undo->trigger();
        EXPECT_EQ(dumpOf(file), before);
        EXPECT_EQ(shown(field), QString::fromLatin1(c.shownBefore));
    }
}

// A field stored with Return comes back as the row the view follows: the
// writer stays in the field with the cursor where it was and the typing
// undoable, and the file holds the text once.
TEST_F(CharacterWindows, AFieldStoredWithReturnKeepsTheCursorWhereTheWriterLeftIt)
{
    CharacterFullView *view = characterView(QStringLiteral("bob"));
    ASSERT_NE(view, nullptr);
    struct Case {
        const char *name;
        QLineEdit *field;
        const char *typed;
        const char *column;
        const char *stored;
    };
    const Case cases[] = {
        {"name", view->nameField(), "robert", "CharacterName", "ROBERT"},
        {"number", view->numberField(), "r9", "CharacterNumber", "r9"},
        {"gender", view->genderField(), "X", "Gender", "X"},
        {"age", view->ageField(), "41", "Age", "41"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        typeHomeAndReturn(c.field, QString::fromLatin1(c.typed));
        EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM tblCharacter WHERE CharacterUUID = 'bob'")
                            .arg(QLatin1String(c.column))),
                  QString::fromLatin1(c.stored));
        EXPECT_EQ(c.field->text(), QString::fromLatin1(c.stored));
        EXPECT_TRUE(c.field->hasFocus());
        EXPECT_TRUE(keptAsTyped(c.field));
        // Its typing undoable still (the name's validator upper-cases it as it goes).
        EXPECT_TRUE(c.field->validator() || c.field->isUndoAvailable());
    }
    EXPECT_TRUE(view->view()->window()->windowTitle().endsWith(" - Characters - ROBERT"));
}

// A type typed into the combo that names none is asked about; Yes adds it
// last and gives it to the character, and one Edit > Undo takes both back.
TEST_F(CharacterWindows, ANewTypeThroughTheComboIsOneStepWithTheCharacter)
{
    CharacterFullView *view = characterView(QStringLiteral("ann"));
    ASSERT_NE(view, nullptr);
    const QString before = dumpOf(file);
    const QString live = QStringLiteral(
        "SELECT group_concat(Title, ',') FROM (SELECT Title FROM tblCharacterType WHERE "
        "DeletedFlag = 0 ORDER BY SortOrder)");
    // A title that differs in case and apostrophes only selects the type.
    typeAndTab(view->typeBox()->textField(), QStringLiteral("men'tor"));
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(value("SELECT CharacterTypeUUID FROM tblCharacter WHERE CharacterUUID = 'ann'"),
              QStringLiteral("mentor"));
    EXPECT_EQ(undoTitle(), localizedString("CHANGEDCHARACTERTYPE"));
    undo->trigger();
    EXPECT_EQ(view->typeBox()->textField()->text(), QStringLiteral("Hero"));

    answers << 1;                               // No: the character's type shows again
    typeAndTab(view->typeBox()->textField(), QStringLiteral("Rival"));
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], localizedString("CHARACTERTYPE") + QStringLiteral(": ")
                                + localizedString("CHARACTERTYPEDOESNOTEXIST"));
    EXPECT_EQ(view->typeBox()->textField()->text(), QStringLiteral("Hero"));
    EXPECT_EQ(dumpOf(file), before);

    answers << 2;
    typeAndTab(view->typeBox()->textField(), QStringLiteral("Rival"));
    EXPECT_EQ(value(live), QStringLiteral("Hero,Mentor,Rival"));
    EXPECT_EQ(view->typeBox()->items().last(), QStringLiteral("Rival"));
    EXPECT_EQ(view->typeBox()->selectedIndex(), 2);
    EXPECT_TRUE(view->typeBox()->textField()->isEnabled());
    EXPECT_EQ(undoTitle(), localizedString("ADDCHARACTERTYPE"));
    undo->trigger();
    EXPECT_EQ(value(live), QStringLiteral("Hero,Mentor"));
    EXPECT_EQ(value("SELECT CharacterTypeUUID FROM tblCharacter WHERE CharacterUUID = 'ann'"),
              QStringLiteral("hero"));
    EXPECT_EQ(view->typeBox()->items(), QStringList({"Hero", "Mentor"}));
    EXPECT_EQ(view->typeBox()->textField()->text(), QStringLiteral("Hero"));
}

// After Edit > Undo of the gender, a description commit stores the
// description and leaves the undone gender as it is.
TEST_F(CharacterWindows, AnUndoneGenderIsNotWrittenBack)
{
    CharacterFullView *view = characterView(QStringLiteral("ann"));
    ASSERT_NE(view, nullptr);
    typeAndTab(view->genderField(), QStringLiteral("M"));
    ASSERT_EQ(value("SELECT Gender FROM tblCharacter WHERE CharacterUUID = 'ann'"), "M");
    undo->trigger();
    EXPECT_EQ(view->genderField()->text(), QStringLiteral("F"));
    typeAndTab(view->field(0), QStringLiteral("brave"));
    EXPECT_EQ(value("SELECT Gender || '/' || Description FROM tblCharacter WHERE "
                    "CharacterUUID = 'ann'"),
              QStringLiteral("F/brave"));
}

// The needs-fixing text typed on the third tab is stored in the third when
// the fifth is clicked, which then shows; an undo that names the third
// text with the flag brings the strip back to it.
TEST_F(CharacterWindows, TheNeedsFixingStrip)
{
    CharacterFullView *view = characterView(QStringLiteral("ann"));
    ASSERT_NE(view, nullptr);
    BeatSectionTabViewController *strip = view->needsFixingStrip();
    for (int position = 1; position <= 6; ++position)
        EXPECT_EQ(strip->button(position)->text(), QString::number(position));
    EXPECT_TRUE(strip->button(7)->isHidden());
    EXPECT_EQ(strip->currentSectionSelected(), 0);
    ASSERT_TRUE(clickTab(strip, 2));
    FieldTextEdit *text = view->field(3);
    text->setFocus();
    QTest::keyClicks(text, QStringLiteral("pride"));
    ASSERT_TRUE(clickTab(strip, 4));
    EXPECT_EQ(strip->currentSectionSelected(), 4);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("fifth"));
    EXPECT_EQ(value("SELECT NeedsFixing3 FROM tblCharacter WHERE CharacterUUID = 'ann'"),
              QStringLiteral("pride"));
    EXPECT_EQ(undoTitle(), localizedString("CHANGETOCHARACTER"));
    undo->trigger();
    EXPECT_EQ(strip->currentSectionSelected(), 2);
    EXPECT_EQ(text->toPlainText(), QString());
    // Another character starts at the first text.
    view->bind(QStringLiteral("bob"));
    EXPECT_EQ(strip->currentSectionSelected(), 0);
}

// A name or number another character has is refused with its popover; the
// stored value shows again and the window may close.
TEST_F(CharacterWindows, ClashesPutTheStoredValueBack)
{
    CharacterFullView *view = characterView(QStringLiteral("bob"));
    ASSERT_NE(view, nullptr);
    const QString before = dumpOf(file);
    typeAndTab(view->nameField(), QStringLiteral("ann"));
    EXPECT_TRUE(fixture.messages.last().endsWith(localizedString("CHARACTERNAMEEXISTS")));
    EXPECT_EQ(view->nameField()->text(), QStringLiteral("BOB"));
    typeAndTab(view->numberField(), QStringLiteral("a1"));
    EXPECT_TRUE(fixture.messages.last().endsWith(localizedString("CHARACTERNUMBEREXISTS")));
    EXPECT_EQ(view->numberField()->text(), QStringLiteral("B2"));
    EXPECT_EQ(dumpOf(file), before);
    EXPECT_TRUE(document->okToClose());
    EXPECT_TRUE(document->sections().fullViews->window(FullViewKind::Character)->closeWhenAllowed());
}

// A new character never named is asked about on closing ("YES" deletes it
// after the view's own question); it has the type of the character shown
// when "+" was pressed, so once named it may go.
TEST_F(CharacterWindows, LeavingANewCharacter)
{
    FullViewWindow *window = open(FullViewKind::Character, QStringLiteral("ann"));
    ASSERT_NE(window, nullptr);
    QTest::mouseClick(window->objectView()->addButton(), Qt::LeftButton);
    EXPECT_EQ(undoTitle(), localizedString("ADDCHARACTER"));
    auto *view = dynamic_cast<CharacterFullView *>(window->objectView()->fullView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->typeBox()->selectedIndex(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT CharacterTypeUUID FROM tblCharacter WHERE "
                                   "CharacterUUID = '%1'")
                        .arg(window->objectView()->shownUUID())),
              QStringLiteral("hero"));
    answers << 1;                               // No: stay on it
    EXPECT_FALSE(window->closeWhenAllowed());
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].endsWith(localizedString("BLANKCHARACTERNAMEWITHDELETE")));
    EXPECT_FALSE(document->okToClose());

    typeAndTab(view->nameField(), QStringLiteral("dee"));
    EXPECT_TRUE(document->okToClose());
    EXPECT_TRUE(window->closeWhenAllowed());
}

// The relationship's title, type and description; its members each followed
// by their conflicts; a member added as one step, and none when no object of
// the kind is left.
TEST_F(CharacterWindows, TheRelationshipView)
{
    RelationshipFullView *view = relationshipView(QStringLiteral("pair"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->nameField()->text(), QStringLiteral("PAIR"));
    EXPECT_EQ(view->typeBox()->textField()->text(), QStringLiteral("Family"));
    // Six tabs: none lists the relationship's relationships.
    EXPECT_TRUE(view->tabStrip()->button(7)->isHidden());
    for (int position = 1; position <= 6; ++position)
        EXPECT_NE(view->tabStrip()->button(position)->toolTip(), localizedString("RELATIONSHIPS"));
    EXPECT_EQ(view->members()->rowWidgets().size(), 3u);

    typeAndTab(view->nameField(), QStringLiteral("rivals"));
    EXPECT_EQ(value("SELECT Title FROM tblRelationship WHERE RelationshipUUID = 'pair'"),
              QStringLiteral("RIVALS"));
    EXPECT_EQ(undoTitle(), localizedString("RELATIONSHIPNAMECHANGE"));
    typeAndTab(view->field(0), QStringLiteral("old feud"));
    EXPECT_EQ(value("SELECT Description FROM tblRelationship WHERE RelationshipUUID = 'pair'"),
              QStringLiteral("old feud"));
    EXPECT_EQ(undoTitle(), localizedString("RELATIONSHIPCHANGES"));
    undo->trigger();
    EXPECT_EQ(view->field(0)->toPlainText(), QString());

    answers << 2;
    typeAndTab(view->typeBox()->textField(), QStringLiteral("Rivals"));
    EXPECT_EQ(undoTitle(), localizedString("ADDRELATIONSHIPTYPE"));
    EXPECT_EQ(view->typeBox()->selectedIndex(), 1);
    undo->trigger();
    EXPECT_EQ(view->typeBox()->textField()->text(), QStringLiteral("Family"));

    // The members chooser: every thing is a member already, so none is added
    // and the chooser says so; a character that is no member yet is added.
    const QString members = QStringLiteral(
        "SELECT COUNT(*) FROM tblRelationshipMember WHERE DeletedFlag = 0");
    AddEntityNoteViewController *chooser = view->members()->memberChooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->chooser().mode(), 12);
    chooser->zylComboBoxSelectedItemAtIndex(chooser->comboBox(), 2);
    QTest::mouseClick(chooser->addButton(), Qt::LeftButton);
    ASSERT_NE(chooser->alert(), nullptr);
    EXPECT_EQ(value(members), QStringLiteral("2"));
    chooser->zylComboBoxSelectedItemAtIndex(chooser->comboBox(), 0);
    QTest::mouseClick(chooser->addButton(), Qt::LeftButton);
    EXPECT_EQ(value(members), QStringLiteral("3"));
    EXPECT_EQ(undoTitle(), localizedString("ADDRELATIONSHIPMEMBER"));
    EXPECT_EQ(view->members()->rowWidgets().size(), 4u);
    undo->trigger();
    EXPECT_EQ(view->members()->rowWidgets().size(), 3u);

    // After a zoom change the members pane is made again and shows the members.
    const QPointer<RelationshipMemberListView> before = view->members();
    const float zoom = document->thisStory()->zoomPercentage();
    document->thisStory()->setZoomPercentage(1.5);
    view->view()->window()->resize(1200, 760);
    QTRY_COMPARE_WITH_TIMEOUT(view->view()->window()->width(), 1200, 2000);
    QCoreApplication::processEvents();
    // The object view fills the window's content.
    auto *window = static_cast<FullViewWindow *>(view->view()->window());
    EXPECT_EQ(view->view()->parentWidget()->size(), window->centralWidget()->size());
    document->thisStory()->setZoomPercentage(zoom);
    EXPECT_NE(view->members(), before.data());
    EXPECT_EQ(view->members()->rowWidgets().size(), 3u);
    EXPECT_TRUE(view->members()->isVisibleTo(view->view()));
    EXPECT_EQ(view->members()->geometry().right() + 1, view->view()->width() - 17 - 456 - 17);
}

// The members pane follows the members and conflicts of a partner's batch:
// one added shows, one deleted goes, as a pane made afresh shows them.
TEST_F(CharacterWindows, MembersFollowAPartnersBatch)
{
    RelationshipFullView *view = relationshipView(QStringLiteral("pair"));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->members()->rowWidgets().size(), 3u);
    const auto partnerWrote = [this](const char *sql, int table, const char *key,
                                     RecordChange change) {
        ASSERT_TRUE(executeOnFile(file, sql));
        RecordChanges changes;
        changes.setSource(RecordChanges::Source::Sync);
        changes.add(table, QLatin1String(key), change);
        document->session()->publishChanges(changes);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    partnerWrote("INSERT INTO tblRelationshipMember (RelationshipMemberUUID, RelationshipUUID, "
                 "EntityType, EntityUUID, SortOrder, DeletedFlag) VALUES "
                 "('m-cat', 'pair', 1, 'cat', 3, 0)",
                 RelationshipMember::kTableNumber, "m-cat", RecordChange::Inserted);
    ASSERT_EQ(view->members()->rowWidgets().size(), 4u);
    EXPECT_EQ(view->members()->dragText(3), QStringLiteral("RelationshipMember:m-cat:3"));
    partnerWrote("UPDATE tblRelationshipMemberConflict SET DeletedFlag = 1 WHERE "
                 "RelationshipMemberConflictUUID = 'c-1'",
                 RelationshipMemberConflict::kTableNumber, "c-1", RecordChange::Deleted);
    ASSERT_EQ(view->members()->rowWidgets().size(), 3u);
    EXPECT_EQ(view->members()->dragText(1), QStringLiteral("RelationshipMember:m-lamp:1"));
}

// A member's or a conflict's row and a row of the notes tab drag as their
// records: dropped on the window's trash, each is asked about and deleted
// once the writer agrees (a member with its conflicts).
TEST_F(CharacterWindows, MembersConflictsAndNotesDragToTheTrash)
{
    RelationshipFullView *view = relationshipView(QStringLiteral("pair"));
    ASSERT_NE(view, nullptr);
    FullObjectViewController *objectView =
        document->sections().fullViews->window(FullViewKind::Relationship)->objectView();
    RelationshipMemberListView *members = view->members();
    ASSERT_EQ(members->rowWidgets().size(), 3u);
    EXPECT_EQ(members->dragText(0), QStringLiteral("RelationshipMember:m-ann:0"));
    EXPECT_EQ(members->dragText(1), QStringLiteral("RelationshipMemberConflict:c-1:1"));
    const auto live = [this](const char *table) {
        return value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DeletedFlag = 0")
                         .arg(QLatin1String(table)));
    };
    const auto answer = [&](int button) {
        ASSERT_NE(objectView->trashAlert(), nullptr);
        objectView->trashAlert()->alertPanelButtonClicked(button);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };

    ASSERT_TRUE(dropStrings(objectView->trash(), {members->dragText(1)}));
    ASSERT_NE(objectView->trashAlert(), nullptr);
    EXPECT_EQ(objectView->trashAlert()->title(),
              localizedString("DELETERELATIONSHIPMEMBERCONFLICT"));
    answer(2);                                  // No
    EXPECT_EQ(live("tblRelationshipMemberConflict"), QStringLiteral("1"));
    ASSERT_TRUE(dropStrings(objectView->trash(), {members->dragText(1)}));
    answer(1);
    EXPECT_EQ(live("tblRelationshipMemberConflict"), QStringLiteral("0"));
    EXPECT_EQ(undoTitle(), localizedString("DELETECONFLICT"));
    EXPECT_EQ(view->members()->rowWidgets().size(), 2u);
    undo->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(view->members()->rowWidgets().size(), 3u);

    ASSERT_TRUE(dropStrings(objectView->trash(), {view->members()->dragText(0)}));
    EXPECT_EQ(objectView->trashAlert()->title(), localizedString("DELETERELATIONSHIPMEMBER"));
    answer(1);
    EXPECT_EQ(live("tblRelationshipMember"), QStringLiteral("1"));
    EXPECT_EQ(live("tblRelationshipMemberConflict"), QStringLiteral("0"));
    EXPECT_EQ(undoTitle(), localizedString("DELETERELATIONSHIPMEMBER"));

    // The notes tab: its note row drags as the note.
    clickTab(view->tabStrip(), 0);
    QCoreApplication::processEvents();
    CardListView *list = view->list();
    ASSERT_NE(list, nullptr);
    int noteRow = -1;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        if (list->model()->dragString(row).startsWith(QLatin1String("EntityNote:n-pair:")))
            noteRow = row;
        else
            EXPECT_TRUE(list->model()->dragString(row).isEmpty()) << row;  // the dividers
    }
    ASSERT_GE(noteRow, 0);
    ASSERT_TRUE(dropStrings(objectView->trash(), {list->model()->dragString(noteRow)}));
    EXPECT_EQ(objectView->trashAlert()->title(), localizedString("DELETEENTITYNOTE"));
    answer(1);
    EXPECT_EQ(value("SELECT DeletedFlag FROM tblEntityNote WHERE EntityNoteUUID = 'n-pair'"),
              QStringLiteral("1"));
    EXPECT_EQ(undoTitle(), localizedString("DELETEENTITYNOTE"));
}

// A member added in the relationship's window and given BOB in its editor is
// one step, and BOB's open window lists the relationship at once; Edit > Undo
// takes the member and the listing back together.
TEST_F(CharacterWindows, AMemberGivenItsObjectReachesThatObjectsOpenWindow)
{
    FullViewWindow *bobWindow = open(FullViewKind::Character, QStringLiteral("bob"));
    ASSERT_NE(bobWindow, nullptr);
    FullViewFrame &bob = *bobWindow->objectView()->fullView();
    int relationshipsTab = -1;
    for (int tab = 0; tab <= 6 && relationshipsTab < 0; ++tab) {
        if (!clickTab(bob.tabStrip(), tab))
            continue;
        QCoreApplication::processEvents();
        if (bob.list() && bob.list()->model()->displayType() == 4)
            relationshipsTab = tab;
    }
    ASSERT_GE(relationshipsTab, 0);
    const auto bobLists = [&bob] {
        return bob.list()->model()->indexOf(QStringLiteral("Relationship"),
                                            QStringLiteral("pair")) >= 0;
    };
    ASSERT_FALSE(bobLists());

    RelationshipFullView *pair = relationshipView(QStringLiteral("pair"));
    ASSERT_NE(pair, nullptr);
    const QString stepBefore = undoTitle();
    AddEntityNoteViewController *chooser = pair->members()->memberChooser();
    ASSERT_NE(chooser, nullptr);
    chooser->zylComboBoxSelectedItemAtIndex(chooser->comboBox(), 0);       // a character
    QTest::mouseClick(chooser->addButton(), Qt::LeftButton);
    auto *editor = dynamic_cast<EditRelationshipMemberViewController *>(pair->popovers().editor());
    ASSERT_NE(editor, nullptr);
    const int bobItem = int(editor->memberCombo()->items().indexOf(QStringLiteral("BOB")));
    ASSERT_GE(bobItem, 0);
    editor->memberCombo()->setSelectedIndex(bobItem);
    editor->zylComboBoxSelectedItemAtIndex(editor->memberCombo(), bobItem);
    ASSERT_GT(editor->typeCombo()->items().size(), 0);
    editor->typeCombo()->setSelectedIndex(0);
    editor->zylComboBoxSelectedItemAtIndex(editor->typeCombo(), 0);
    QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("cmdDone")), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(value("SELECT COUNT(*) FROM tblRelationshipMember WHERE EntityUUID = 'bob' AND "
                    "RelationshipUUID = 'pair' AND DeletedFlag = 0"),
              QStringLiteral("1"));
    EXPECT_EQ(undoTitle(), localizedString("ADDRELATIONSHIPMEMBER"));
    EXPECT_EQ(bob.tabStrip()->currentSectionSelected(), relationshipsTab);
    EXPECT_TRUE(bobLists());

    undo->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(undoTitle(), stepBefore);
    EXPECT_EQ(value("SELECT COUNT(*) FROM tblRelationshipMember WHERE EntityUUID = 'bob' AND "
                    "DeletedFlag = 0"),
              QStringLiteral("0"));
    EXPECT_FALSE(bobLists());
    EXPECT_EQ(pair->members()->rowWidgets().size(), 3u);
}

// The relationship view's type choices follow a partner's batch: a type
// added there is offered, and the relationship's type changed there is the
// one shown.
TEST_F(CharacterWindows, TheRelationshipsTypesFollowAPartnersBatch)
{
    RelationshipFullView *view = relationshipView(QStringLiteral("pair"));
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(view->typeBox()->items().contains(QStringLiteral("Rivals")));
    ASSERT_TRUE(applyPartnersBatch(
        *document->session(), file,
        "INSERT INTO tblRelationshipType (RelationshipTypeUUID, StoryUUID, Title, SortOrder, "
        "DeletedFlag) SELECT 'rivals', StoryUUID, 'Rivals', 2, 0 FROM tblStory "
        "WHERE StoryGroupUUID = '' LIMIT 1",
        RelationshipType::kTableNumber, QStringLiteral("rivals"), RecordChange::Inserted));
    EXPECT_TRUE(view->typeBox()->items().contains(QStringLiteral("Rivals")));
    EXPECT_EQ(view->typeBox()->textField()->text(), QStringLiteral("Family"));
    ASSERT_TRUE(applyPartnersBatch(
        *document->session(), file,
        "UPDATE tblRelationship SET RelationshipTypeUUID = 'rivals' WHERE RelationshipUUID = 'pair'",
        Relationship::kTableNumber, QStringLiteral("pair"), RecordChange::Updated,
        {Relationship::RelationshipTypeUUIDColumn}));
    EXPECT_EQ(view->typeBox()->textField()->text(), QStringLiteral("Rivals"));
}

// The add-entry chooser of the members pane has an advice button: it opens
// the advice of the chooser's kind.
TEST_F(CharacterWindows, TheMemberChoosersAdviceButtonOpensItsAdvice)
{
    RelationshipFullView *view = relationshipView(QStringLiteral("pair"));
    ASSERT_NE(view, nullptr);
    AddEntityNoteViewController *chooser = view->members()->memberChooser();
    ASSERT_NE(chooser, nullptr);
    const QString key = chooser->chooser().infoKey();
    ASSERT_FALSE(key.isEmpty());
    ASSERT_TRUE(chooser->infoButton()->isVisibleTo(view->view()));
    QTest::mouseClick(chooser->infoButton(), Qt::LeftButton);
    infoWindowController *shown = document->guide().infoWindows().window(key);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
}

// On a read-only file the character view takes no edit: every field is
// disabled, the number field and the type combo box included; its own + and
// its trash do nothing when clicked and the trash takes no dropped row; the
// picture takes no row of the character's attachments tab; the characters
// list takes no reorder. Nothing is written, no alert tells of a change not
// saved, and the view and the list show the file's two characters.
TEST(CharacterWindowReadOnly, NoFieldButtonOrDropTakesAnEdit)
{
    DocumentFixture fixture;
    const FilePermissionsApply permissions;
    // Ann has a picture attached that is not her primary image.
    const QString picture = QStringLiteral(
        "INSERT INTO tblAttachment (AttachmentUUID, StoryUUID, Title, ObjectType, DeletedFlag) "
        "SELECT 'shot', StoryUUID, 'Shot', 1, 0 FROM tblStory LIMIT 1;"
        "INSERT INTO tblEntityAttachment (EntityAttachmentUUID, EntityAttachmentTypeUUID, "
        "EntityType, EntityUUID, AttachmentUUID, PrimaryImageFlag, SortOrder, DeletedFlag) "
        "SELECT 'shot-ann', EntityAttachmentTypeUUID, 1, 'ann', 'shot', 0, 1, 0 "
        "FROM tblEntityAttachmentType WHERE DeletedFlag = 0 AND EntityType = 1 "
        "ORDER BY SortOrder LIMIT 1;");
    const QString locked = fixture.projectFile(kMovie, QStringLiteral("Locked"),
                                               QString::fromLatin1(kWorld) + picture);
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner));
    Document *document = fixture.open(locked);
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    fixture.messages.clear();
    const QString before = tableDump(locked);
    ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::Character, QStringLiteral("ann")));
    FullViewWindow *window = document->sections().fullViews->window(FullViewKind::Character);
    auto *view = dynamic_cast<CharacterFullView *>(window->objectView()->fullView());
    ASSERT_NE(view, nullptr);
    for (QWidget *field : {static_cast<QWidget *>(view->nameField()),
                           static_cast<QWidget *>(view->numberField()),
                           static_cast<QWidget *>(view->genderField()),
                           static_cast<QWidget *>(view->ageField()),
                           static_cast<QWidget *>(view->typeBox()),
                           static_cast<QWidget *>(view->field(3))}) {
        SCOPED_TRACE(field->objectName().toStdString());
        EXPECT_FALSE(field->isEnabled());
    }
    auto *add = window->findChild<QPushButton *>(QStringLiteral("cmdAdd"));
    auto *trash = window->findChild<QAbstractButton *>(QStringLiteral("cmdTrash"));
    ASSERT_NE(add, nullptr);
    ASSERT_NE(trash, nullptr);
    ASSERT_TRUE(add->isVisible());
    for (QAbstractButton *button : {static_cast<QAbstractButton *>(add), trash}) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_FALSE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(dropStrings(trash, {QStringLiteral("Character:bob")}));
    // The attachment's row dragged from the attachments tab onto the picture.
    {
        FullViewFrame *frame = dynamic_cast<FullViewFrame *>(view);
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(clickTab(frame->tabStrip(), 1));
        CardListView *attachments = frame->list();
        ASSERT_NE(attachments, nullptr);
        const int row = attachments->model()->indexOf(QStringLiteral("EntityAttachment"),
                                                      QStringLiteral("shot-ann"));
        ASSERT_GE(row, 0);
        QMimeData *started = attachments->beginRowDrag(row);
        ASSERT_NE(started, nullptr);
        const std::unique_ptr<QMimeData> mime(started);
        QWidget *spot = window->findChild<QWidget *>(QStringLiteral("picPrimaryImage"));
        ASSERT_NE(spot, nullptr);
        const QPoint middle = spot->rect().center();
        QDragEnterEvent enter(middle, Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(spot, &enter);
        QDragMoveEvent move(middle, Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton,
                            Qt::NoModifier);
        QApplication::sendEvent(spot, &move);
        EXPECT_FALSE(move.isAccepted());
        QDropEvent drop(QPointF(middle), Qt::CopyAction | Qt::MoveAction, mime.get(),
                        Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(spot, &drop);
        attachments->endRowDrag();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(window->objectView()->shownUUID(), QStringLiteral("ann"));
    EXPECT_EQ(window->objectView()->sliderItems().size(), 2u);

    BeatSection &section = *document->sections().beatSection;
    QTest::mouseClick(section.tabStrip()->button(2), Qt::LeftButton);
    CardListView *list = section.list();
    ASSERT_NE(list, nullptr);
    const int ann = list->model()->indexOf(QStringLiteral("Character"), QStringLiteral("ann"));
    const int bob = list->model()->indexOf(QStringLiteral("Character"), QStringLiteral("bob"));
    ASSERT_GE(ann, 0);
    ASSERT_GE(bob, 0);
    EXPECT_FALSE(dragRowWithinList(*list, bob, ann));
    EXPECT_EQ(list->model()->indexOf(QStringLiteral("Character"), QStringLiteral("bob")), bob);

    EXPECT_EQ(tableDump(locked), before) << dumpDifference(before, tableDump(locked)).toStdString();
    EXPECT_EQ(fixture.messages, QStringList());
    document->sections().fullViews->closeAll();
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner);
}

// A double click on a character card in the beat section's characters list
// opens the characters window on that character.
TEST_F(CharacterWindows, DoubleClickingACharacterCardOpensTheCharactersWindow)
{
    BeatSection &section = *document->sections().beatSection;
    QTest::mouseClick(section.tabStrip()->button(2), Qt::LeftButton);
    CardListView *list = section.list();
    ASSERT_NE(list, nullptr);
    const int row = list->model()->indexOf(QStringLiteral("Character"), QStringLiteral("bob"));
    ASSERT_GE(row, 0);
    ASSERT_NE(list->rowWidget(row), nullptr);
    QTest::mouseDClick(list->rowWidget(row)->widget(), Qt::LeftButton);
    FullViewWindow *window = document->sections().fullViews->window(FullViewKind::Character);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectView()->shownUUID(), QStringLiteral("bob"));
    EXPECT_EQ(window->objectView()->fullView()->nameField()->text(), QStringLiteral("BOB"));
    EXPECT_EQ(window->objectView()->sliderItems().size(), 2u);
}

namespace {

// A writer's drag of a row of the members list, dropped just inside the top
// of the row it lands above (the row count: below the last row), as the
// platform delivers it; whether the list took it.
bool dragMemberRow(RelationshipMemberListView &members, int row, int toRow)
{
    QMimeData *started = members.beginRowDrag(row);
    if (!started)
        return false;
    const std::unique_ptr<QMimeData> mime(started);
    const auto &rows = members.rowWidgets();
    const QRect target = std::size_t(toRow) < rows.size() ? rows[std::size_t(toRow)]->geometry()
                                                          : rows.back()->geometry();
    const QPoint point(target.center().x(),
                       std::size_t(toRow) < rows.size() ? target.top() + 2 : target.bottom() - 2);
    QWidget *onto = members.rowsWidget();
    QDragEnterEvent enter(point, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(onto, &enter);
    QDragMoveEvent move(point, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(onto, &move);
    bool taken = false;
    if (move.isAccepted()) {
        QDropEvent drop(QPointF(point), Qt::MoveAction, mime.get(), Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(onto, &drop);
        taken = drop.isAccepted();
    }
    members.endRowDrag();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return taken;
}

} // namespace

// The writer double-clicks a member's card and a conflict's card: each opens
// its editor in the relationships window, alone and focused. The member's +
// adds a conflict and opens its editor; it is listed right below the
// member's conflict.
TEST_F(CharacterWindows, AMembersAndAConflictsDoubleClickOpenTheirEditorHere)
{
    RelationshipFullView *view = relationshipView(QStringLiteral("pair"));
    ASSERT_NE(view, nullptr);
    QWidget *window = view->view()->window();
    RelationshipMemberListView &members = *view->members();
    ASSERT_EQ(members.rowWidgets().size(), 3u);
    // The project window lists the relationships.
    ASSERT_TRUE(clickTab(document->sections().beatSection->tabStrip(), 4));
    // The member has no member type yet, which its Done asks for: it is left
    // with Cancel.
    const struct {
        int row;
        const char *editor;
        const char *leftWith;
    } rows[] = {{2, "EditRelationshipMemberViewController", "cmdEscape"},
                {1, "EditRelationshipMemberConflictViewController", "cmdDone"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.editor);
        QWidget *card = cardOfRow(members, row.row);
        ASSERT_NE(card, nullptr);
        QTest::mouseDClick(card, Qt::LeftButton, {}, QPoint(30, 30));
        const std::vector<PopoverEditor *> editors = shownEditors();
        ASSERT_EQ(editors.size(), 1u);
        EXPECT_EQ(editors[0]->objectName(), QLatin1String(row.editor));
        EXPECT_EQ(editors[0]->window(), window);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_TRUE(editors[0]->isAncestorOf(QApplication::focusWidget()));
        QTest::mouseClick(editors[0]->findChild<QPushButton *>(QLatin1String(row.leftWith)),
                          Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(shownEditors().empty());
        ViewSnapshots::expectEveryWindowShowsTheFile(fixture, file, *document, row.editor);
    }

    QTest::mouseClick(members.rowWidgets()[0]->findChild<QPushButton *>(
                          QStringLiteral("cmdAddConflict")),
                      Qt::LeftButton);
    std::vector<PopoverEditor *> editors = shownEditors();
    ASSERT_EQ(editors.size(), 1u);
    EXPECT_EQ(editors[0]->window(), window);
    EXPECT_EQ(editors[0]->objectName(),
              QLatin1String("EditRelationshipMemberConflictViewController"));
    QTest::mouseClick(editors[0]->findChild<QPushButton *>(QStringLiteral("cmdDone")),
                      Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(value("SELECT count(*) FROM tblRelationshipMemberConflict WHERE "
                    "RelationshipMemberUUID = 'm-ann' AND DeletedFlag = 0"),
              QStringLiteral("2"));
    ASSERT_EQ(members.rowWidgets().size(), 4u);
    EXPECT_TRUE(members.dragText(2).startsWith(QLatin1String("RelationshipMemberConflict:")));
    ViewSnapshots::expectEveryWindowShowsTheFile(fixture, file, *document, "a new conflict");
}

// Members and conflicts dragged within the list are reordered as one step:
// every row, members and conflicts alike, is numbered 1, 2, 3 ... in the new
// order, and a member takes its conflicts along. A conflict stays among its
// own member's rows. Undo and Redo show each order again.
TEST_F(CharacterWindows, MembersAndConflictsDraggedWithinTheListAreReordered)
{
    RelationshipFullView *view = relationshipView(QStringLiteral("pair"));
    ASSERT_NE(view, nullptr);
    RelationshipMemberListView &members = *view->members();
    // A second conflict of ANN's, added with ANN's +.
    QTest::mouseClick(members.rowWidgets()[0]->findChild<QPushButton *>(
                          QStringLiteral("cmdAddConflict")),
                      Qt::LeftButton);
    ASSERT_EQ(shownEditors().size(), 1u);
    QTest::mouseClick(shownEditors()[0]->findChild<QPushButton *>(QStringLiteral("cmdDone")),
                      Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(members.rowWidgets().size(), 4u);
    const QString order = QStringLiteral(
        "SELECT group_concat(k, ',') FROM (SELECT RelationshipMemberUUID || ':' || SortOrder AS k, "
        "SortOrder AS s FROM tblRelationshipMember WHERE DeletedFlag = 0 UNION ALL SELECT "
        "CASE RelationshipMemberConflictUUID WHEN 'c-1' THEN 'c-1' ELSE 'new' END || ':' || "
        "SortOrder, SortOrder + 0.5 FROM tblRelationshipMemberConflict WHERE DeletedFlag = 0 "
        "ORDER BY s, k)");
    const auto shown = [&members] {
        QStringList rows;
        for (const RelationshipMemberList::Row &row : members.list().rows())
            rows << (row.uuid == QLatin1String("c-1") || !row.isConflict ? row.uuid
                                                                         : QStringLiteral("new"));
        return rows.join(u',');
    };
    ASSERT_EQ(shown(), QStringLiteral("m-ann,c-1,new,m-lamp"));
    const QString before = dumpOf(file);

    // The new conflict above the old one.
    ASSERT_TRUE(dragMemberRow(members, 2, 1));
    EXPECT_EQ(shown(), QStringLiteral("m-ann,new,c-1,m-lamp"));
    EXPECT_EQ(value(order), QStringLiteral("m-ann:1,new:2,c-1:3,m-lamp:4"));
    EXPECT_EQ(undoTitle(), localizedString("Reorder"));
    undo->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(), QStringLiteral("m-ann,c-1,new,m-lamp"));
    EXPECT_EQ(dumpOf(file), before);

    // A conflict goes nowhere outside its member's rows, nor onto itself.
    EXPECT_FALSE(dragMemberRow(members, 1, 3));
    EXPECT_FALSE(dragMemberRow(members, 1, 4));
    EXPECT_FALSE(dragMemberRow(members, 1, 2));
    EXPECT_EQ(dumpOf(file), before);

    // The lamp above ANN: ANN's conflicts follow ANN.
    ASSERT_TRUE(dragMemberRow(members, 3, 0));
    EXPECT_EQ(shown(), QStringLiteral("m-lamp,m-ann,c-1,new"));
    EXPECT_EQ(value(order), QStringLiteral("m-lamp:1,m-ann:2,c-1:3,new:4"));
    undo->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(), QStringLiteral("m-ann,c-1,new,m-lamp"));
    fixture.app().menus().action(MenuItem::mnuERedo)->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(), QStringLiteral("m-lamp,m-ann,c-1,new"));
    ASSERT_EQ(members.rowWidgets().size(), 4u);

    // The lamp below the last row: the last member again.
    ASSERT_TRUE(dragMemberRow(members, 0, 4));
    EXPECT_EQ(shown(), QStringLiteral("m-ann,c-1,new,m-lamp"));
    EXPECT_EQ(value(order), QStringLiteral("m-ann:1,c-1:2,new:3,m-lamp:4"));
}

// The relationships window shows one editor at a time, whichever list asks:
// a conflict's or a member's ✎ while a note's editor is open ends the note's
// editor, stored, and the notes divider's + then ends the conflict's. A
// member's editor that asks for its member type first stays, alone.
TEST_F(CharacterWindows, TheRelationshipsWindowShowsOneEditorWhoeverOpensIt)
{
    RelationshipFullView *view = relationshipView(QStringLiteral("pair"));
    ASSERT_NE(view, nullptr);
    QWidget *window = view->view()->window();
    const auto pressNotesAdd = [view] {
        clickTab(view->tabStrip(), 0);
        CardListView *list = view->list();
        ASSERT_NE(list, nullptr);
        ASSERT_GT(list->model()->rowCount(), 0);
        QTest::mouseClick(list->rowWidget(0)->widget()->findChild<QPushButton *>(
                              QStringLiteral("cmdAdd")),
                          Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const auto pressEdit = [view](int row) {
        QTest::mouseClick(view->members()->rowWidgets()[std::size_t(row)]->findChild<QPushButton *>(
                              QStringLiteral("cmdEdit")),
                          Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const auto onlyEditor = [window](const char *name) {
        const std::vector<PopoverEditor *> editors = shownEditors();
        if (editors.size() != 1u) {
            ADD_FAILURE() << editors.size() << " editors shown";
            return;
        }
        EXPECT_EQ(editors[0]->objectName(), QLatin1String(name));
        EXPECT_EQ(editors[0]->window(), window);
        EXPECT_TRUE(editors[0]->isAncestorOf(QApplication::focusWidget()));
    };
    const auto notesTyped = [this](const char *note) {
        return value(QStringLiteral("SELECT count(*) FROM tblEntityNote WHERE EntityUUID = "
                                    "'pair' AND Note = '%1' AND DeletedFlag = 0")
                         .arg(QLatin1String(note)));
    };
    const char *kNote = "EditNoteViewController";

    pressNotesAdd();
    onlyEditor(kNote);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("a rumour"));
    pressEdit(1);                               // ANN's conflict
    onlyEditor("EditRelationshipMemberConflictViewController");
    EXPECT_EQ(notesTyped("a rumour"), QStringLiteral("1"));
    pressNotesAdd();
    onlyEditor(kNote);

    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("a debt"));
    pressEdit(2);                               // the lamp
    onlyEditor("EditRelationshipMemberViewController");
    EXPECT_EQ(notesTyped("a debt"), QStringLiteral("1"));
    pressNotesAdd();
    onlyEditor("EditRelationshipMemberViewController");
}

// The writer types into the relationship's description and at once clicks a
// member's ✎ or its add-conflict +: that one click ends the description's
// edit (stored) and still opens what it was aimed at.
TEST_F(CharacterWindows, AClickThatEndsATypedEditStillDoesWhatItWasAimedAt)
{
    RelationshipFullView *view = relationshipView(QStringLiteral("pair"));
    ASSERT_NE(view, nullptr);
    QWidget *window = view->view()->window();
    const struct {
        const char *button;
        const char *editor;
        const char *leftWith;
    } cases[] = {
        {"cmdEdit", "EditRelationshipMemberViewController", "cmdEscape"},
        {"cmdAddConflict", "EditRelationshipMemberConflictViewController", "cmdDone"},
    };
    int typed = 0;
    for (const auto &test : cases) {
        SCOPED_TRACE(test.button);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        FieldTextEdit *field = view->field(0);
        QTest::mouseClick(field->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        const QString text = QStringLiteral("W%1").arg(++typed);
        QTest::keyClicks(field, text);
        clickAsTheWriterDoes(view->members()->rowWidgets()[0]->findChild<QPushButton *>(
            QLatin1String(test.button)));
        EXPECT_TRUE(value("SELECT Description FROM tblRelationship WHERE RelationshipUUID = "
                          "'pair'").contains(text));
        const std::vector<PopoverEditor *> editors = shownEditors();
        ASSERT_EQ(editors.size(), 1u);
        EXPECT_EQ(editors[0]->objectName(), QLatin1String(test.editor));
        QTest::mouseClick(editors[0]->findChild<QPushButton *>(QLatin1String(test.leftWith)),
                          Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The writer adds a conflict with a member's +, types its conflict and its
// resolution and presses Done: the conflict's card shows them, its editor
// opened again by a double click holds them, and every window shows the file.
TEST_F(CharacterWindows, ANewConflictsTypedTextIsKept)
{
    RelationshipFullView *view = relationshipView(QStringLiteral("pair"));
    ASSERT_NE(view, nullptr);
    QWidget *window = view->view()->window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    RelationshipMemberListView &members = *view->members();
    QTest::mouseClick(members.rowWidgets()[0]->findChild<QPushButton *>(QStringLiteral("cmdAddConflict")),
                      Qt::LeftButton);
    std::vector<PopoverEditor *> editors = shownEditors();
    ASSERT_EQ(editors.size(), 1u);
    auto *editor = qobject_cast<EditRelationshipMemberConflictViewController *>(editors[0]);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->window(), window);
    ASSERT_EQ(QApplication::focusWidget(), editor->conflictField());
    QTest::keyClicks(editor->conflictField(), QStringLiteral("an old debt"));
    QTest::mouseClick(editor->resolutionField()->viewport(), Qt::LeftButton);
    QTest::keyClicks(editor->resolutionField(), QStringLiteral("paid in kind"));
    QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("cmdDone")), Qt::LeftButton);
    fixture.settle();
    EXPECT_TRUE(shownEditors().empty());
    EXPECT_EQ(value("SELECT Conflict || '|' || Resolution FROM tblRelationshipMemberConflict WHERE "
                    "RelationshipMemberUUID = 'm-ann' AND RelationshipMemberConflictUUID <> 'c-1' "
                    "AND DeletedFlag = 0"),
              QStringLiteral("an old debt|paid in kind"));

    // The new conflict is listed below the member's first; its card shows the texts.
    ASSERT_EQ(members.rowWidgets().size(), 4u);
    const QString added = value("SELECT RelationshipMemberConflictUUID FROM "
                                "tblRelationshipMemberConflict WHERE RelationshipMemberConflictUUID "
                                "<> 'c-1' AND DeletedFlag = 0");
    ASSERT_EQ(members.list().rows().at(2).uuid, added);
    QWidget *card = cardOfRow(members, 2);
    ASSERT_NE(card, nullptr);
    const QStringList shown = ViewSnapshots::shownTexts(card);
    EXPECT_TRUE(shown.contains(QStringLiteral("an old debt"))) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("paid in kind"))) << shown.join(u'|').toStdString();
    ViewSnapshots::expectEveryWindowShowsTheFile(fixture, file, *document, "the new conflict");

    // Opened again, its editor holds what was typed.
    QTest::mouseDClick(cardOfRow(members, 2), Qt::LeftButton, {}, QPoint(30, 30));
    editors = shownEditors();
    ASSERT_EQ(editors.size(), 1u);
    editor = qobject_cast<EditRelationshipMemberConflictViewController *>(editors[0]);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->conflictField()->toPlainText(), QStringLiteral("an old debt"));
    EXPECT_EQ(editor->resolutionField()->toPlainText(), QStringLiteral("paid in kind"));
    QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("cmdDone")), Qt::LeftButton);
    fixture.settle();
}

// A member's card in the relationship's window shows the picture a partner's
// batch gives the member's object, and its stock picture again once the
// partner deletes it.
TEST_F(CharacterWindows, AMembersCardFollowsThePictureAPartnerGivesItsObject)
{
    RelationshipFullView *view = relationshipView(QStringLiteral("pair"));
    ASSERT_NE(view, nullptr);
    const auto picture = [view] {
        QWidget *card = cardOfRow(*view->members(), 0);
        const auto *shown = card ? card->findChild<QLabel *>(QStringLiteral("picMember")) : nullptr;
        return shown ? ViewSnapshots::pictureKey(shown->pixmap().toImage()).toStdString() : std::string();
    };
    const std::string stock = picture();
    ASSERT_FALSE(stock.empty());
    Story &project = *document->currentStory();
    QImage red(24, 24, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(red.save(&buffer, "PNG"));
    const auto attachment = inserted<Attachment>(project, [&project](Attachment &made) {
        made.setObjectType(Attachment::FileObject);
        made.setStoryUUID(project.uuid());
    });
    ChangeContext none;
    ASSERT_TRUE(attachment && attachment->saveThumbnail(png, none));
    const auto link = inserted<EntityAttachment>(project, [&attachment](EntityAttachment &made) {
        made.setEntityType(1);
        made.setEntityUUID(QStringLiteral("ann"));
        made.setAttachmentUUID(attachment->uuid());
        made.setPrimaryImageFlag(1);
    });
    ASSERT_NE(link, nullptr);
    RecordChanges given;
    given.setSource(RecordChanges::Source::Sync);
    given.add(Attachment::kTableNumber, attachment->uuid(), RecordChange::Inserted);
    given.add(EntityAttachment::kTableNumber, link->uuid(), RecordChange::Inserted);
    document->session()->publishChanges(given);
    QCoreApplication::processEvents();
    EXPECT_NE(picture(), stock);
    ViewSnapshots::expectEveryWindowShowsTheFile(fixture, file, *document, "a picture given");

    ASSERT_TRUE(attachment->deleteFromDatabaseWithGroupUUID(QString(), none));
    RecordChanges deleted;
    deleted.setSource(RecordChanges::Source::Sync);
    deleted.add(Attachment::kTableNumber, attachment->uuid(), RecordChange::Deleted);
    document->session()->publishChanges(deleted);
    QCoreApplication::processEvents();
    EXPECT_EQ(picture(), stock);
}
