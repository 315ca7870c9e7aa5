#include "DocumentFixture.h"
#include "PdfPages.h"
#include "ReportTexts.h"
#include "ReportPrinting.h"

#include "app/AppDelegate.h"
#include "core/Story.h"
#include "document/Document.h"
#include "document/ReportCommands.h"
#include "platform/MenuItem.h"
#include "platform/StringTable.h"
#include "records/annotations/EntityNote.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/picklists/CharacterType.h"
#include "records/picklists/EntityNoteType.h"
#include "records/scenes/SceneCard.h"
#include "records/scenes/SceneCardCharacter.h"
#include "records/scenes/SceneCardThing.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"
#include "reports/ReportDocument.h"
#include "reports/ReportRun.h"
#include "reports/ReportSwitches.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "views/beats/BeatAreaCommands.h"

#include <QApplication>
#include <QFile>

#include <algorithm>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr ProjectKind kMovie{1, 1};
constexpr ProjectKind kTVSeries{2, 2};


QString text(const char *key)
{
    return localizedString(QLatin1String(key));
}

// Every item of the Print menu with the report it prints, and whether its
// pages carry page headers and numbers.
const struct PrintItem {
    MenuItem item;
    ReportKind kind;
    bool numbered;
} kPrintItems[] = {
    {MenuItem::mnuPLoglines, ReportKind::Loglines, true},
    {MenuItem::mnuPCharactersList, ReportKind::CharactersList, true},
    {MenuItem::mnuPLocationsList, ReportKind::LocationsList, true},
    {MenuItem::mnuPThingsList, ReportKind::ThingsList, true},
    {MenuItem::mnuPRelationshipsList, ReportKind::RelationshipsList, true},
    {MenuItem::mnuPCharacterBiographies, ReportKind::CharacterBiographies, true},
    {MenuItem::mnuPLocationDetails, ReportKind::LocationDetails, true},
    {MenuItem::mnuPThingDetails, ReportKind::ThingDetails, true},
    {MenuItem::mnuPRelationshipDetails, ReportKind::RelationshipDetails, true},
    {MenuItem::mnuPSetups, ReportKind::Setups, true},
    {MenuItem::mnuPPayoffs, ReportKind::Payoffs, true},
    {MenuItem::mnuPNotesByType, ReportKind::NotesByType, true},
    {MenuItem::mnuPAttachmentsByType, ReportKind::AttachmentsByType, true},
    {MenuItem::mnuPBCurrentBeatSheet, ReportKind::BeatSheetCurrent, true},
    {MenuItem::mnuPBAllBeatSheets, ReportKind::BeatSheetAll, true},
    {MenuItem::mnuPBCurrentBeatSheetWithoutNotes, ReportKind::BeatSheetWithoutNotes, true},
    {MenuItem::mnuPSA3x5, ReportKind::LabelSheet3x5, false},
    {MenuItem::mnuPSABusiness, ReportKind::BusinessCardLabels, false},
    {MenuItem::mnuPSI3x5, ReportKind::IndexCards3x5, false},
    {MenuItem::mnuPSI4x6, ReportKind::IndexCards4x6, false},
    {MenuItem::mnuPHoldingArea, ReportKind::HoldingArea, true},
    {MenuItem::mnuPSceneCardSummary, ReportKind::SceneCardSummary, true},
    {MenuItem::mnuPSceneCardDetails, ReportKind::SceneCardDetails, true},
    {MenuItem::mnuPScript, ReportKind::Script, false},
};

// The headings and field labels of the reports, and the titles of the
// types the projects below use, none of which may end a page alone.
QStringList headingTexts(Story &project)
{
    QStringList headings;
    for (const char *key : {"DESCRIPTION", "PHYSICALLOCATION", "SIGNIFICANTFEATURES", "HISTORY",
                            "PURPOSE", "NOTES", "FACTS", "TRACKING", "ATTACHMENTS",
                            "RELATIONSHIPS", "SETUPS", "PAYOFFS", "MEMBERS", "CHARACTERS",
                            "THINGS"})
        headings << text(key);
    headings << u"Wants:"_s << u"Needs:"_s;
    // A character type without characters heads nothing: it may end a page.
    RecordList<CharacterType> types;
    RecordList<Character> characters;
    EXPECT_TRUE(records<CharacterType>(project).retainAll(types));
    EXPECT_TRUE(records<Character>(project).retainAll(characters));
    for (const auto &type : types) {
        if (std::any_of(characters.begin(), characters.end(), [&](const auto &character) {
                return character->characterTypeUUID() == type->uuid();
            }))
            headings << type->title();
    }
    RecordList<EntityNoteType> noteTypes;
    EXPECT_TRUE(records<EntityNoteType>(project).retainAll(noteTypes));
    for (const auto &type : noteTypes)
        headings << type->title();
    return headings;
}

// A project window with its records added through the record classes.
struct PrintedProject {
    DocumentFixture fixture;
    QString path;
    Document *document = nullptr;

    Story &project() const { return *document->currentStory(); }
    QString board() const
    {
        const Board *shown = document->boards() ? document->boards()->currentBoard() : nullptr;
        return shown ? shown->uuid() : QString();
    }

    template <class T>
    QString add(const std::function<void(T &)> &set)
    {
        const auto record = inserted<T>(project(), set);
        EXPECT_NE(record, nullptr);
        return record ? record->uuid() : QString();
    }

    QStringList liveKeys(const char *sql) const
    {
        return fileValue(path, QString::fromLatin1(sql)).split(u'|', Qt::SkipEmptyParts);
    }

    // Prints every item of the Print menu through its dialog and checks the
    // pages: words inside the paper and apart, each page numbered, no heading
    // alone at a page's foot; and, on the same report laid out again, no
    // picture that its page's content band would cut. check looks further at
    // the report of an item.
    void printEveryReport(const QString &name,
                          const std::function<void(ReportKind, const PdfContents &)> &check = {})
    {
        const QStringList headings = headingTexts(project());
        int n = 0;
        for (const PrintItem &c : kPrintItems) {
            SCOPED_TRACE(MenuItems::outletName(c.item));
            const QString pdfPath = fixture.path(u"%1-%2.pdf"_s.arg(name).arg(n++));
            ASSERT_TRUE(printToPdf(fixture, c.item, pdfPath));
            ASSERT_TRUE(QFile::exists(pdfPath));
            const PdfContents pdf = readPdf(pdfPath);
            ASSERT_GE(pdf.pageCount, 1);
            EXPECT_EQ(wordsOffThePaper(pdf), QStringList());
            EXPECT_EQ(overlappingWords(pdf), QStringList());
            if (c.numbered) {
                EXPECT_EQ(wrongPageNumbers(pdf), QStringList());
                EXPECT_EQ(headingsEndingPages(pdf, headings), QStringList());
            }
            EXPECT_EQ(cutPictures(c.kind), QStringList());
            if (check)
                check(c.kind, pdf);
        }
        EXPECT_TRUE(fixture.messages.isEmpty()) << fixture.messages.join(u'\n').toStdString();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }

    // The pictures of the report, laid out as the menu lays it out, that
    // reach past the content band of the page they start on.
    QStringList cutPictures(ReportKind kind)
    {
        ReportOptions options =
            ReportSwitches::optionsFromSettings(*fixture.app().masterData(), board());
        ReportRun run(project(), *document->thisStory(), kind,
                      ReportCommands::documentPageLayout(), options);
        return run.build() ? picturesPastTheirBand(run.document()) : QStringList();
    }
};

// A feature-length movie: 190 scenes on the beat sheet's board, with their
// characters, things and locations; characters with names that take two
// lines beside their numbers; locations and things with every field, and
// notes, of lengths that vary so that page breaks fall everywhere.
struct FeatureProject : PrintedProject {
    FeatureProject()
    {
        path = fixture.completedProjectFile(kMovie, u"Feature"_s);
        document = fixture.open(path);
        if (!document)
            return;
        const QStringList types = liveKeys(
            "SELECT group_concat(CharacterTypeUUID, '|') FROM (SELECT CharacterTypeUUID FROM"
            " tblCharacterType WHERE DeletedFlag = 0 ORDER BY SortOrder)");
        const QStringList relationshipTypes = liveKeys(
            "SELECT group_concat(RelationshipTypeUUID, '|') FROM tblRelationshipType"
            " WHERE DeletedFlag = 0");
        const QString noteType = add<EntityNoteType>([](EntityNoteType &t) {
            t.setTitle(u"Backstory"_s);
            t.setFillColor(u"255|255|0|255"_s);
            t.setSortOrder(1);
        });
        QStringList characters;
        for (int i = 0; i < 48; ++i) {
            characters << add<Character>([&](Character &c) {
                c.setCharacterTypeUUID(types.value(i % std::max<qsizetype>(1, types.size())));
                c.setSortOrder(i + 1);
                c.setCharacterNumber(QString::number(i + 1));
                c.setCharacterName(u"Bartholomew Maximilian Fitzgerald-Worthington Hargreaves the %1th"
                                   u" Duke of Lower Saxony and Westphalia"_s.arg(i));
                c.setDescription(numberedWords(4 + (i * 7) % 60, u"trait%1w"_s.arg(i)));
                c.setGender(u"Male"_s);
                c.setAge(QString::number(20 + i));
                if (i % 3 == 0)
                    c.setWants(numberedWords(5 + (i * 5) % 40, u"wants%1w"_s.arg(i)));
                if (i % 2 == 0)
                    c.setNeeds(numberedWords(3 + (i * 11) % 50, u"needs%1w"_s.arg(i)));
            });
            if (i % 4 == 1) {
                add<EntityNote>([&](EntityNote &n) {
                    n.setEntityType(1);
                    n.setEntityUUID(characters.back());
                    n.setEntityNoteTypeUUID(noteType);
                    n.setNote(numberedWords(6 + (i * 3) % 30, u"cnote%1w"_s.arg(i)));
                });
            }
        }
        QStringList locations;
        QStringList things;
        for (int i = 0; i < 36; ++i) {
            locations << add<SceneLocation>([&](SceneLocation &l) {
                l.setSortOrder(i + 1);
                l.setTitle(u"The Old Harbour Warehouse Number %1"_s.arg(i));
                l.setDescription(numberedWords(3 + (i * 13) % 70, u"place%1w"_s.arg(i)));
                l.setPhysicalLocation(numberedWords(2 + (i * 7) % 25, u"where%1w"_s.arg(i)));
                if (i % 2 == 1)
                    l.setSignificantFeatures(numberedWords(4 + (i * 5) % 35, u"feature%1w"_s.arg(i)));
                l.setHistory(numberedWords(5 + (i * 3) % 45, u"past%1w"_s.arg(i)));
            });
            add<EntityNote>([&](EntityNote &n) {
                n.setEntityType(2);
                n.setEntityUUID(locations.back());
                n.setEntityNoteTypeUUID(i % 3 == 0 ? QString() : noteType);
                n.setNote(numberedWords(4 + (i * 9) % 40, u"lnote%1w"_s.arg(i)));
            });
            things << add<Thing>([&](Thing &t) {
                t.setSortOrder(i + 1);
                t.setTitle(u"The Brass Key of Door %1"_s.arg(i));
                t.setDescription(numberedWords(3 + (i * 11) % 60, u"thing%1w"_s.arg(i)));
                t.setPurpose(numberedWords(2 + (i * 5) % 30, u"purpose%1w"_s.arg(i)));
                t.setHistory(numberedWords(3 + (i * 7) % 40, u"told%1w"_s.arg(i)));
            });
            add<Relationship>([&](Relationship &r) {
                r.setRelationshipTypeUUID(relationshipTypes.value(i % std::max<qsizetype>(1, relationshipTypes.size())));
                r.setSortOrder(i + 1);
                r.setTitle(u"Rivals Number %1"_s.arg(i));
                r.setDescription(numberedWords(3 + (i * 17) % 80, u"bond%1w"_s.arg(i)));
            });
        }
        const QStringList sections = liveKeys(
            "SELECT group_concat(BeatBoardSectionUUID, '|') FROM (SELECT s.BeatBoardSectionUUID"
            " FROM tblBeatBoardSection s JOIN tblBeatSheet b ON b.BeatSheetStyleUUID ="
            " s.BeatSheetStyleUUID WHERE s.DeletedFlag = 0 AND b.DeletedFlag = 0 ORDER BY s.SortOrder)");
        for (int i = 0; i < 190; ++i) {
            const QString card = add<SceneCard>([&](SceneCard &c) {
                c.setStoryUUID(project().storyUUID());
                c.setSceneHeading(u"INT. THE VERY LONG CORRIDOR OF THE OLD HARBOUR WAREHOUSE NUMBER"
                                  u" %1 - LATE NIGHT"_s.arg(i));
                c.setDescription(numberedWords(3 + (i * 7) % 45, u"s%1d"_s.arg(i)));
                c.setSceneLocationUUID(locations[i % locations.size()]);
                c.setEmotionalChange(u"Hope to dread"_s);
                c.setConflict(u"Gets in the way"_s);
            });
            for (int k = 0; k < 1 + i % 3; ++k) {
                add<SceneCardCharacter>([&](SceneCardCharacter &link) {
                    link.setSceneCardUUID(card);
                    link.setCharacterUUID(characters[(i + k * 5) % characters.size()]);
                });
            }
            if (i % 4 == 0) {
                add<SceneCardThing>([&](SceneCardThing &link) {
                    link.setSceneCardUUID(card);
                    link.setThingUUID(things[i % things.size()]);
                });
            }
            add<BoardEntity>([&](BoardEntity &e) {
                e.setBoardUUID(board());
                e.setEntityType(7);
                e.setEntityUUID(card);
                e.setOnBoardFlag(i % 19 == 18 ? 2 : 1);
                e.setBeatBoardSectionUUID(sections.value(i * sections.size() / 190));
                e.setPageNumber(1 + i / 2);
                e.setPercentageLeft(0.1f + 0.004f * float(i % 200));
                e.setPercentageTop(0.01f * float(i % 80));
            });
        }
    }
};

// Two episodes of a series on the series board: each card's left and top are
// fractions of its own episode's column, and the episodes' cards interleave.
struct SeriesProject : PrintedProject {
    QStringList episodes;

    SeriesProject()
    {
        path = fixture.completedProjectFile(kTVSeries, u"Series"_s);
        document = fixture.open(path);
        if (!document)
            return;
        document->windowBecameKey();
        const QString group = fileValue(path, "SELECT StoryGroupUUID FROM tblStoryGroup WHERE"
                                              " DeletedFlag = 0 ORDER BY SortOrder LIMIT 1");
        document->beatAreaCommands()->raiseStoryCount(group, 1, 2);
        episodes = liveKeys("SELECT group_concat(StoryUUID, '|') FROM (SELECT StoryUUID FROM"
                            " tblStory WHERE StoryGroupUUID <> '' AND DeletedFlag = 0"
                            " ORDER BY SortOrder)");
        EXPECT_EQ(episodes.size(), 2);
        // Column by column within each episode: EP1 A, B, C, then EP2 A, B, C; row by
        // row would read B first.
        const struct {
            int episode;
            const char *name;
            float left;
            float top;
        } cards[] = {{1, "A", 0.1f, 0.5f}, {0, "A", 0.2f, 0.6f}, {1, "C", 0.6f, 0.1f},
                     {0, "B", 0.5f, 0.2f}, {0, "C", 0.7f, 0.4f}, {1, "B", 0.3f, 0.7f}};
        for (const auto &c : cards) {
            const QString card = add<SceneCard>([&](SceneCard &s) {
                s.setStoryUUID(episodes.value(c.episode));
                s.setSceneHeading(u"EP%1%2 ROOM"_s.arg(c.episode + 1).arg(QLatin1String(c.name)));
                s.setDescription(numberedWords(12, u"ep%1w"_s.arg(c.episode + 1)));
            });
            add<BoardEntity>([&](BoardEntity &b) {
                b.setBoardUUID(board());
                b.setEntityType(7);
                b.setEntityUUID(card);
                b.setOnBoardFlag(1);
                b.setBeatBoardSectionUUID(episodes.value(c.episode));
                b.setPercentageLeft(c.left);
                b.setPercentageTop(c.top);
            });
        }
    }
};

// The scene headings of the series cards in the order a report prints them.
QStringList episodeHeadings(const PdfContents &pdf)
{
    QStringList printed;
    for (int page = 0; page < pdf.pageCount; ++page) {
        for (const PdfLine &line : pageLines(pdf, page)) {
            for (const QString &word : line.text.split(u' ')) {
                if (word.startsWith(u"EP"_s) && word.size() == 4)
                    printed << word;
            }
        }
    }
    return printed;
}

} // namespace

// A feature-sized movie printed from the Print menu's dialogs: every report
// prints clean pages.
TEST(PrintedProjects, AFeatureSizedMoviePrintsEveryReportClean)
{
    FeatureProject feature;
    ASSERT_NE(feature.document, nullptr);
    feature.printEveryReport(u"feature"_s);
}

// A two-episode series printed from the Print menu's dialogs: clean pages;
// each card's beat line stays empty (an episode's card lies in no beat), and
// the script reads the episodes' scenes in the order the card reports print
// them.
TEST(PrintedProjects, ASeriesPrintsEpisodeByEpisodeInOneOrder)
{
    SeriesProject series;
    ASSERT_NE(series.document, nullptr);
    const QStringList columnByColumn = {"EP1A", "EP1B", "EP1C", "EP2A", "EP2B", "EP2C"};
    series.printEveryReport(u"series"_s, [&](ReportKind kind, const PdfContents &pdf) {
        if (kind == ReportKind::SceneCardDetails) {
            EXPECT_EQ(linesFilledAfter(pdf, text("BEATCOLON")), QStringList());
            EXPECT_NE(pdf.find(text("BEATCOLON")), nullptr);
        }
        if (kind == ReportKind::SceneCardSummary || kind == ReportKind::SceneCardDetails
            || kind == ReportKind::Script) {
            EXPECT_EQ(episodeHeadings(pdf), columnByColumn);
        }
    });
}
