/*
 * Lays out the notes report and checks how notes are grouped, ordered, boxed and coloured, then
 * how choosing one type narrows it. The project creates two note types up front, and each test
 * adds notes that point at them by UUID. Expected texts are read down the page, so they show group
 * order and order within a group at once.
 */
#include "ReportFixture.h"
#include "ReportTexts.h"


#include "records/picklists/NoteType.h"
#include "records/scenes/Note.h"

#include <gtest/gtest.h>

namespace {

struct NotesProject : ReportFixture {
    // These initializers run in declaration order once the base is built, so add() can be used
    // here. "Second" is inserted before "First" to tell sort order from insertion order.
    QString second = add<NoteType>([](NoteType &t) {
        t.setTitle(QStringLiteral("Second"));
        t.setSortOrder(2);
        t.setFillColor(QStringLiteral("255|255|0|255"));
        // Read as red, green, blue and alpha: the test expects this one to print as pure blue.
        t.setTextColor(QStringLiteral("0|0|255|255"));
    });
    QString first = add<NoteType>([](NoteType &t) {
        t.setTitle(QStringLiteral("First"));
        t.setSortOrder(1);
    });
    void addNote(const QString &title, const QString &type, qint64 order,
                 const QString &text = QString())
    {
        add<Note>([&](Note &n) {
            n.setStoryUUID(story->uuid());
            n.setTitle(title);
            n.setNote(text);
            n.setNoteTypeUUID(type);
            n.setFixedLayoutSortOrder(order);
        });
    }
};

TEST(NotesByTypeReport, TypesInSortOrderOnBoxes)
{
    NotesProject project;
    project.addNote(QStringLiteral("n2"), project.second, 1, QStringLiteral("text two"));
    project.addNote(QStringLiteral("n1"), project.first, 2);
    project.addNote(QStringLiteral("n0"), project.first, 1);
    // No type has this UUID, so the note is expected after all typed ones, even though its own
    // order of 0 is the lowest.
    project.addNote(QStringLiteral("untyped"), QStringLiteral("gone"), 0);
    const ReportDocument &report = project.layOut(ReportKind::NotesByType);
    EXPECT_EQ(textsDownThePage(report),
              QStringList({"n0", "n1", "n2", "text two", "untyped"}));
    // A one-line entry's box: 40 tall, 3 above its title; boxes drawn first.
    const QRectF n0 = textRect(report, QStringLiteral("n0"));
    ASSERT_EQ(report.items().front().kind, ReportItem::Kind::Box);
    bool found = false;
    for (const ReportItem &item : report.items()) {
        if (item.kind == ReportItem::Kind::Box && item.rect.top() == n0.top() - 3) {
            EXPECT_EQ(item.rect, QRectF(30, n0.top() - 3, 552, 40));
            found = true;
        }
        if (item.text == QStringLiteral("text two")) {
            EXPECT_EQ(item.color, QColor(Qt::blue));
        }
    }
    EXPECT_TRUE(found);
    // The 40-point box plus a 1-point gap puts the next title 41 lower.
    EXPECT_EQ(textRect(report, QStringLiteral("n1")).top(), n0.top() + 41);
}

TEST(NotesByTypeReport, AGivenTypeFiltersAndTitles)
{
    NotesProject project;
    project.addNote(QStringLiteral("n2"), project.second, 1);
    project.addNote(QStringLiteral("n1"), project.first, 2);
    ReportOptions options;
    options.selectedTypeUUID = project.second;
    const ReportDocument &report = project.layOut(ReportKind::NotesByType, options);
    EXPECT_EQ(textsDownThePage(report), QStringList({"n2"}));
    // The chosen type's title also becomes part of the report title.
    EXPECT_EQ(report.header()->reportTitle, QStringLiteral("Notes - Second"));
}

} // namespace
