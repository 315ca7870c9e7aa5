#include "ReportFixture.h"
#include "ReportTexts.h"

#include "records/annotations/Attachment.h"
#include "records/annotations/EntityNote.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/picklists/AttachmentType.h"
#include "records/picklists/CharacterType.h"
#include "records/picklists/EntityNoteType.h"
#include "records/picklists/NoteType.h"
#include "records/scenes/Note.h"
#include "records/scenes/SceneCard.h"
#include "records/world/Character.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

const QString kBoard = QStringLiteral("foot-board");

// Entries of every length, so that a page's foot falls at every place of an entry: before
// a card's marks, between a mark and its empty or filled value, inside a box, before a type
// heading. Scene cards with their "+/-" and "><" marks, notes and attachments on boxes of
// their type's fill, characters with boxed notes under their type's heading.
struct FootProject : ReportFixture {
    FootProject()
    {
        add<Board>([](Board &b) { b.setUUID(kBoard); });
        for (int i = 0; i < 70; ++i) {
            const QString card = add<SceneCard>([&](SceneCard &c) {
                c.setStoryUUID(story->uuid());
                c.setSceneHeading(QStringLiteral("INT. PLATFORM %1 - NIGHT").arg(i));
                c.setDescription(numberedWords(1 + (i * 11) % 53, QStringLiteral("s%1w").arg(i)));
                if (i % 3 != 0)
                    c.setEmotionalChange(QStringLiteral("Hope to fear"));
                if (i % 2 != 0)
                    c.setConflict(numberedWords(1 + (i * 5) % 29, QStringLiteral("c%1w").arg(i)));
            });
            add<BoardEntity>([&](BoardEntity &e) {
                e.setBoardUUID(kBoard);
                e.setEntityType(7);
                e.setEntityUUID(card);
                e.setOnBoardFlag(1);
                e.setPageNumber(1 + i);
                e.setPercentageLeft(0.01f * float(i));
            });
        }
        const QString attachmentType = add<AttachmentType>([](AttachmentType &t) {
            t.setTitle(QStringLiteral("Photos"));
            t.setSortOrder(1);
            t.setFillColor(QStringLiteral("200|220|255|255"));
        });
        const QString noteType = add<NoteType>([](NoteType &t) {
            t.setTitle(QStringLiteral("Research"));
            t.setSortOrder(1);
            t.setFillColor(QStringLiteral("255|255|0|255"));
        });
        for (int i = 0; i < 50; ++i) {
            add<Attachment>([&](Attachment &a) {
                a.setStoryUUID(story->uuid());
                a.setAttachmentTypeUUID(attachmentType);
                a.setTitle(QStringLiteral("Picture%1").arg(i));
                a.setDescription(QStringList(i % 5 + 1, QStringLiteral("line")).join(u'\n'));
                a.setFixedLayoutSortOrder(i);
            });
            add<Note>([&](Note &n) {
                n.setStoryUUID(story->uuid());
                n.setNoteTypeUUID(noteType);
                n.setTitle(QStringLiteral("Note%1").arg(i));
                n.setNote(numberedWords(1 + (i * 5) % 23, QStringLiteral("n%1w").arg(i)));
                n.setFixedLayoutSortOrder(i);
            });
        }
        const QString characterType = add<CharacterType>([](CharacterType &t) {
            t.setTitle(QStringLiteral("Leads"));
            t.setSortOrder(1);
        });
        const QString entityNoteType = add<EntityNoteType>([](EntityNoteType &t) {
            t.setTitle(QStringLiteral("Backstory"));
            t.setSortOrder(1);
            t.setFillColor(QStringLiteral("220|255|220|255"));
        });
        for (int i = 0; i < 30; ++i) {
            const QString character = add<Character>([&](Character &c) {
                c.setCharacterTypeUUID(characterType);
                c.setSortOrder(i + 1);
                c.setCharacterName(QStringLiteral("Name%1").arg(i));
                c.setDescription(numberedWords(1 + (i * 7) % 17, QStringLiteral("d%1w").arg(i)));
            });
            add<EntityNote>([&](EntityNote &n) {
                n.setEntityType(1);
                n.setEntityUUID(character);
                n.setEntityNoteTypeUUID(entityNoteType);
                n.setNote(numberedWords(1 + (i * 3) % 11, QStringLiteral("e%1n").arg(i)));
            });
        }
    }
};

// The reports that draw boxes, rules or marks.
const ReportKind kFramedReports[] = {ReportKind::SceneCardSummary, ReportKind::SceneCardDetails,
                                     ReportKind::AttachmentsByType, ReportKind::NotesByType,
                                     ReportKind::CharacterBiographies};

// The boxes that show nothing on a page they reach, or whose top edge the page's content band
// cuts off, as "page p: box at y" (y from the page's top).
QStringList emptyOrOpenBoxes(const ReportDocument &report)
{
    QStringList faults;
    for (const ReportItem &box : report.items()) {
        if (box.kind != ReportItem::Kind::Box)
            continue;
        const qint64 first = report.pageIndexOf(float(box.rect.top()));
        const qint64 last = report.pageIndexOf(float(box.rect.bottom()) - 0.01f);
        for (qint64 page = first; page <= last; ++page) {
            const QRectF shown = box.rect.intersected(report.contentBand(page));
            if (shown.height() < 1.0)
                continue;
            const QString where = QStringLiteral("page %1: box at %2")
                                      .arg(page + 1)
                                      .arg(shown.top() - report.pageRect(page).top());
            if (page == first && box.rect.top() < report.contentBand(page).top())
                faults << where + QStringLiteral(" has no top edge");
            const bool holdsSomething =
                std::any_of(report.items().begin(), report.items().end(), [&](const ReportItem &item) {
                    return (item.kind == ReportItem::Kind::Image
                            || (item.kind == ReportItem::Kind::Text && !item.text.isEmpty()))
                           && item.rect.intersects(shown);
                });
            if (!holdsSomething)
                faults << where + QStringLiteral(" is empty");
        }
    }
    return faults;
}

// Texts printed on one another: two left-aligned texts of one column (their lefts within 5
// points) whose frames overlap on a page, as "page p: first / second". A right-aligned page
// number shares its heading's frame by design.
QStringList overprintedTexts(const ReportDocument &report)
{
    std::vector<const ReportItem *> texts;
    for (const ReportItem &item : report.items()) {
        if (item.kind == ReportItem::Kind::Text && item.alignment == 0
            && !item.text.trimmed().isEmpty())
            texts.push_back(&item);
    }
    QStringList faults;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const QRectF a = texts[i]->rect;
            const QRectF b = texts[j]->rect;
            if (std::abs(a.left() - b.left()) < 5.0 && a.intersected(b).height() > 1.0)
                faults << QStringLiteral("page %1: %2 / %3")
                              .arg(report.pageIndexOf(float(a.top())) + 1)
                              .arg(texts[i]->text.left(20), texts[j]->text.left(20));
        }
    }
    return faults;
}

// Each "><" mark of a card keeps its card's closing rule below it: the first rule after the
// mark does not lie above it.
QStringList marksOverTheirRule(const ReportDocument &report)
{
    QStringList faults;
    const std::vector<ReportItem> &items = report.items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].kind != ReportItem::Kind::Text || items[i].text != QStringLiteral("><"))
            continue;
        const ReportItem &mark = items[i];
        const auto rule = std::find_if(items.begin() + std::ptrdiff_t(i) + 1, items.end(),
                                       [](const ReportItem &item) {
                                           return item.kind == ReportItem::Kind::Rule;
                                       });
        if (rule != items.end() && rule->rect.top() < mark.rect.bottom()) {
            const qint64 page = report.pageIndexOf(float(mark.rect.top()));
            faults << QStringLiteral("page %1: mark at %2")
                          .arg(page + 1)
                          .arg(mark.rect.top() - report.pageRect(page).top());
        }
    }
    return faults;
}

} // namespace

// At every page's foot, with the fake measurer and as printed with the real fonts: no text
// stands on another (a mark over the next card's heading least of all), no box is empty or
// lacks its top edge, and each card's end mark keeps its closing rule below it.
TEST(PageFoot, NothingOverprintsNoBoxIsEmptyAndEveryMarkKeepsItsRule)
{
    FootProject project;
    ReportOptions options;
    options.boardUUID = kBoard;
    auto expectClean = [](const ReportDocument &report) {
        EXPECT_GT(report.pageCount(), 2);
        EXPECT_EQ(overprintedTexts(report).join(u'\n').toStdString(), "");
        EXPECT_EQ(emptyOrOpenBoxes(report).join(u'\n').toStdString(), "");
        EXPECT_EQ(marksOverTheirRule(report).join(u'\n').toStdString(), "");
    };
    for (const ReportKind kind : kFramedReports) {
        SCOPED_TRACE(int(kind));
        expectClean(project.layOut(kind, options));
        const QString path = project.writePdf(kind, QStringLiteral("foot%1.pdf").arg(int(kind)),
                                              ReportFixture::letter(), options);
        expectClean(project.lastRun->document());
        EXPECT_EQ(overlappingWords(readPdf(path)).join(u'\n').toStdString(), "");
    }
}
