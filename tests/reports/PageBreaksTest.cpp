/*
 * Builds projects large enough to make page breaks fall at many different places, then checks that
 * pictures stay whole and that headings stay on the page of the text they head. LongProject varies
 * the length of each row's texts, while HeadedWorld fills every section with short lines and
 * varies the description above them. The tests lay out a report, walk its items in drawing order
 * and turn vertical positions into page indexes. Because a check that finds nothing to look at
 * would pass, the tests over many rows also demand enough pictures, headings or pages.
 */
#include "ReportFixture.h"
#include "ReportTexts.h"

#include "platform/StringTable.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "records/annotations/EntityFact.h"
#include "records/annotations/EntityNote.h"
#include "records/annotations/EntityTracking.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardEntityPayoff.h"
#include "records/board/BoardEntitySetup.h"
#include "records/picklists/AttachmentType.h"
#include "records/picklists/CharacterType.h"
#include "records/picklists/EntityAttachmentType.h"
#include "records/picklists/EntityFactTopic.h"
#include "records/picklists/EntityNoteType.h"
#include "records/picklists/EntityTrackingType.h"
#include "records/picklists/RelationshipType.h"
#include "records/scenes/SceneCard.h"
#include "records/scenes/SceneCardCharacter.h"
#include "records/scenes/SceneCardRelationship.h"
#include "records/scenes/SceneCardThing.h"
#include "records/setups/Payoff.h"
#include "records/setups/PayoffEntity.h"
#include "records/setups/Setup.h"
#include "records/setups/SetupEntity.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/RelationshipMember.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A fixed UUID lets the constructor create the board and layOutEach select it without passing the
// value between them.
const QString kBoard = QStringLiteral("breaks-board");


// The reports of long rows, and whether they print headings.
const struct LongReport {
    ReportKind kind;
    // Tells whether any text from LongProject::headings is expected in the report.
    // HeadingsKeepTheirFirstLines checks it both ways, so a heading that turns up in LocationsList
    // fails as well.
    bool headed;
} kLongReports[] = {
    {ReportKind::CharactersList, true},  {ReportKind::LocationsList, false},
    {ReportKind::CharacterBiographies, true}, {ReportKind::LocationDetails, true},
    {ReportKind::ThingDetails, true},    {ReportKind::SceneCardDetails, true},
};

// Rows of every length, so that the page breaks fall at every place of a row:
// characters of two types with their fields and notes, locations and things
// with every field, and scene cards on a board with their characters.
struct LongProject : ReportFixture {
    // Headings are recognised by their exact text alone. A name or filler text equal to one of
    // these would be taken for a heading, which is why the rows use words such as "d3w" or
    // "Place3".
    QStringList headings;

    // Lays out each report of long rows, with the fake measurer, for check.
    template <class Check>
    void layOutEach(Check check)
    {
        // All six kinds get the same options, and the trace adds the kind's number to a failure. A
        // fatal assertion inside check only leaves that one call, so the loop goes on to the next
        // report.
        ReportOptions options;
        options.boardUUID = kBoard;
        for (const LongReport &c : kLongReports) {
            SCOPED_TRACE(int(c.kind));
            check(c, layOut(c.kind, options));
        }
    }

    // Records are added from the referenced to the referring: types before characters, characters
    // before their notes and cards, a card before its links. add() returns the UUID that the later
    // records store, so the order can't be turned round.
    LongProject()
    {
        QStringList types;
        for (int t = 0; t < 2; ++t) {
            types << add<CharacterType>([&](CharacterType &type) {
                type.setTitle(t == 0 ? QStringLiteral("Leads") : QStringLiteral("Others"));
                type.setSortOrder(t + 1);
            });
        }
        const QString noteType = add<EntityNoteType>([](EntityNoteType &t) {
            t.setTitle(QStringLiteral("Backstory"));
            t.setSortOrder(1);
        });
        QStringList characters;
        for (int i = 0; i < 40; ++i) {
            characters << add<Character>([&](Character &c) {
                c.setCharacterTypeUUID(types[i < 20 ? 0 : 1]);
                c.setSortOrder(i + 1);
                c.setCharacterNumber(QString::number(i + 1));
                c.setCharacterName(QStringLiteral("Name%1").arg(i));
                // The word count runs from 1 to 23 in jumps: row 3 gets 22 words, row 4 gets 6.
                // Here and in the texts below, the factor and the modulus share no divisor and
                // there are at least as many rows as the modulus, so every length in the range
                // occurs. Keep both properties when changing the numbers. The row number in the
                // prefix keeps texts of different rows apart.
                c.setDescription(numberedWords(1 + (i * 7) % 23, QStringLiteral("d%1w").arg(i)));
                c.setWants(numberedWords(1 + (i * 5) % 17, QStringLiteral("w%1w").arg(i)));
                c.setNeeds(numberedWords(1 + (i * 3) % 13, QStringLiteral("n%1w").arg(i)));
            });
            add<EntityNote>([&](EntityNote &n) {
                n.setEntityType(1);
                n.setEntityUUID(characters.back());
                n.setEntityNoteTypeUUID(noteType);
                n.setNote(numberedWords(1 + (i * 11) % 19, QStringLiteral("c%1n").arg(i)));
            });
        }
        for (int i = 0; i < 40; ++i) {
            add<SceneLocation>([&](SceneLocation &l) {
                l.setSortOrder(i + 1);
                l.setTitle(QStringLiteral("Place%1").arg(i));
                l.setDescription(numberedWords(1 + (i * 7) % 29, QStringLiteral("p%1w").arg(i)));
                l.setPhysicalLocation(numberedWords(1 + (i * 5) % 11, QStringLiteral("l%1w").arg(i)));
                l.setHistory(numberedWords(1 + (i * 3) % 31, QStringLiteral("h%1w").arg(i)));
            });
            add<Thing>([&](Thing &t) {
                t.setSortOrder(i + 1);
                t.setTitle(QStringLiteral("Thing%1").arg(i));
                t.setDescription(numberedWords(1 + (i * 13) % 37, QStringLiteral("t%1w").arg(i)));
                t.setPurpose(numberedWords(1 + (i * 3) % 7, QStringLiteral("u%1w").arg(i)));
            });
        }
        add<Board>([](Board &b) { b.setUUID(kBoard); });
        for (int i = 0; i < 60; ++i) {
            const QString card = add<SceneCard>([&](SceneCard &c) {
                c.setStoryUUID(story->uuid());
                c.setSceneHeading(QStringLiteral("SCENE%1").arg(i));
                c.setDescription(numberedWords(1 + (i * 7) % 27, QStringLiteral("s%1w").arg(i)));
            });
            // Gives each card one to three characters. Offsets of 0, 7 and 14 stay below the forty
            // characters, so a card never links the same one twice: card 59 gets 19, 26 and 33.
            for (int k = 0; k <= i % 3; ++k) {
                add<SceneCardCharacter>([&](SceneCardCharacter &link) {
                    link.setSceneCardUUID(card);
                    link.setCharacterUUID(characters[(i + 7 * k) % characters.size()]);
                });
            }
            add<BoardEntity>([&](BoardEntity &e) {
                e.setBoardUUID(kBoard);
                e.setEntityType(7);
                e.setEntityUUID(card);
                e.setOnBoardFlag(1);
                // Gives every card a position of its own on the board, from 0 up to 0.59, rising
                // with its number.
                e.setPercentageLeft(0.01f * float(i));
            });
        }
        for (const char *key : {"DESCRIPTION", "PHYSICALLOCATION", "HISTORY", "PURPOSE", "NOTES",
                                "CHARACTERS"})
            headings << localizedString(QString::fromLatin1(key));
        // These are spelled out instead of looked up: the last three are titles of the types
        // created above and must be changed together with them.
        headings << QStringLiteral("Wants:") << QStringLiteral("Needs:")
                 << QStringLiteral("Leads") << QStringLiteral("Others")
                 << QStringLiteral("Backstory");
    }
};


} // namespace

// A picture is never cut at a page's foot: each lies whole in the content
// band of its page, the row it stands beside moving on with it.
TEST(PageBreaks, PicturesStayWholeAboveThePagesFoot)
{
    LongProject project;
    project.layOutEach([](const LongReport &, const ReportDocument &report) {
        EXPECT_EQ(picturesPastTheirBand(report), QStringList());
        const auto pictures = std::count_if(report.items().begin(), report.items().end(),
                                            [](const ReportItem &item) {
                                                return item.kind == ReportItem::Kind::Image;
                                            });
        // Without a lower bound, a report that drew no pictures would pass the check above. Each
        // of the six kinds has to show more than thirty.
        EXPECT_GT(pictures, 30);
    });
}

// Attachments by Type keeps each thumbnail whole beside its title's top: with forty attachments
// of every description length the page feet fall at every place of an entry.
TEST(PageBreaks, AttachmentThumbnailsStayWholeWithTheirTitles)
{
    ReportFixture project;
    const QString type = project.add<AttachmentType>([](AttachmentType &t) {
        t.setTitle(QStringLiteral("Photos"));
        t.setSortOrder(1);
    });
    for (int i = 0; i < 40; ++i) {
        project.add<Attachment>([&](Attachment &a) {
            a.setStoryUUID(project.story->uuid());
            a.setAttachmentTypeUUID(type);
            // Numbered to print in the titles' order.
            a.setTitle(QStringLiteral("Picture%1").arg(i, 2, 10, QLatin1Char('0')));
            // Entries of one to four lines below the title, so that the titles start at
            // every distance from the page's foot.
            a.setDescription(QStringList(i % 4 + 1, QStringLiteral("line")).join(u'\n'));
            a.setFixedLayoutSortOrder(i);
        });
    }
    const ReportDocument &report = project.layOut(ReportKind::AttachmentsByType);
    EXPECT_EQ(picturesPastTheirBand(report), QStringList());
    std::vector<QRectF> thumbnails;
    for (const ReportItem &item : report.items()) {
        if (item.kind == ReportItem::Kind::Image)
            thumbnails.push_back(item.rect);
    }
    // Thumbnails and titles are paired by index below, which relies on the images being drawn in
    // title order. The fatal check keeps the loop from reading past the end when one is absent.
    ASSERT_EQ(thumbnails.size(), 40u);
    for (int i = 0; i < 40; ++i) {
        const QRectF title = textRect(report, QStringLiteral("Picture%1").arg(i, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(thumbnails[std::size_t(i)].top(), title.top()) << i;
    }
    EXPECT_GT(report.pageCount(), 1);
}

// A heading, a type line and a field label share their page with the first
// text they head.
TEST(PageBreaks, HeadingsKeepTheirFirstLines)
{
    LongProject project;
    // For every text that equals a heading, the inner loop skips rules, boxes, pictures and empty
    // texts up to the next real text in drawing order. That one is taken as the text it heads, and
    // both tops must lie on the same page.
    project.layOutEach([&project](const LongReport &c, const ReportDocument &report) {
        const std::vector<ReportItem> &items = report.items();
        int headed = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].kind != ReportItem::Kind::Text || !project.headings.contains(items[i].text))
                continue;
            std::size_t next = i + 1;
            while (next < items.size()
                   && (items[next].kind != ReportItem::Kind::Text || items[next].text.isEmpty()))
                ++next;
            // A heading with no text after it is a failure in itself, and leaving the loop here
            // avoids indexing past the end.
            if (next == items.size()) {
                ADD_FAILURE() << "nothing follows " << qPrintable(items[i].text);
                break;
            }
            ++headed;
            // Item positions run on through the whole report instead of starting again on each
            // page, so the page has to be derived from the top edge.
            EXPECT_EQ(report.pageIndexOf(float(items[next].rect.top())),
                      report.pageIndexOf(float(items[i].rect.top())))
                << qPrintable(items[i].text) << " / " << qPrintable(items[next].text);
        }
        // Guards against a vacuous pass for the kinds with headings, and against stray headings in
        // the one without.
        EXPECT_EQ(headed > 0, c.headed);
    });
}

// A name that takes two lines short of its number's cell puts its description
// below both lines.
TEST(PageBreaks, ADescriptionStartsBelowATwoLineName)
{
    ReportFixture project;
    const QString type = project.add<CharacterType>([](CharacterType &t) {
        t.setTitle(QStringLiteral("Leads"));
        t.setSortOrder(1);
    });
    // 80 bold characters: one line of the text area, two short of the number.
    const QString name = QString(80, u'N');
    project.add<Character>([&](Character &c) {
        c.setCharacterTypeUUID(type);
        c.setCharacterName(name);
        c.setCharacterNumber(QStringLiteral("7"));
        c.setDescription(QStringLiteral("Tall"));
    });
    const ReportDocument &report = project.layOut(ReportKind::CharactersList);
    const QRectF nameFrame = textRect(report, name);
    // Two lines of 12 points. If the name fitted on one line, the comparison below would say
    // nothing about wrapped names, so the test stops here.
    ASSERT_EQ(nameFrame.height(), 24);
    EXPECT_GE(textRect(report, QStringLiteral("Tall")).top(), nameFrame.bottom());
}

namespace {

// Characters, locations, things, relationships and scene cards on a board whose every
// section is filled, with a
// description of one to twenty-three lines before the sections, so that each kind of heading
// lands at every distance from a page's foot.
const QString kHeadedBoard = QStringLiteral("headed-board");

struct HeadedWorld : ReportFixture {
    // Keep this a multiple of four. Characters share types in fours through i / 4, and kCount / 4
    // types are created: 80 gives types 0 to 19, which is just what i / 4 reaches. With 82 there
    // would still be 20 types, but the last two characters would ask for index 20.
    static constexpr int kCount = 80;

    HeadedWorld()
    {
        // Thousands of rows: the test's own file need not reach the disk after each.
        EXPECT_TRUE(database.run(QStringLiteral("PRAGMA synchronous = OFF")));
        QStringList characterTypes;
        for (int t = 0; t < kCount / 4; ++t) {
            characterTypes << add<CharacterType>([&](CharacterType &type) {
                type.setTitle(QStringLiteral("Kind%1").arg(t));
                type.setSortOrder(t + 1);
            });
        }
        // Two types of each annotation kind: the second type's line stands inside its section.
        QStringList noteTypes, factTopics, trackingTypes, attachmentTypes, relationshipTypes,
            attachments;
        // Each pass adds one type of every kind, so index 0 of each list is the plain name and
        // index 1 the one ending in 2. The loops over k below rely on that pairing.
        for (const QString &suffix : {QString(), QStringLiteral("2")}) {
            noteTypes << add<EntityNoteType>([&](EntityNoteType &t) {
                t.setTitle(QStringLiteral("NoteKind") + suffix);
            });
            trackingTypes << add<EntityTrackingType>([&](EntityTrackingType &t) {
                t.setTitle(QStringLiteral("TrackKind") + suffix);
            });
            attachmentTypes << add<EntityAttachmentType>([&](EntityAttachmentType &t) {
                t.setTitle(QStringLiteral("AttachKind") + suffix);
            });
            relationshipTypes << add<RelationshipType>([&](RelationshipType &t) {
                t.setTitle(QStringLiteral("RelKind") + suffix);
                t.setSortOrder(suffix.isEmpty() ? 1 : 2);
            });
            attachments << add<Attachment>([&](Attachment &a) {
                a.setStoryUUID(story->uuid());
                a.setTitle(QStringLiteral("AttachmentLine") + suffix);
            });
        }
        for (const char *suffix : {"", "2", "3", "4"}) {
            factTopics << add<EntityFactTopic>([&](EntityFactTopic &t) {
                t.setTitle(QStringLiteral("FactTopic") + QLatin1String(suffix));
            });
        }
        const QString setup = add<::Setup>([](::Setup &s) { s.setTitle(QStringLiteral("SetupLine")); });
        const QString payoff = add<Payoff>([](Payoff &p) { p.setTitle(QStringLiteral("PayoffLine")); });
        for (int i = 0; i < kCount; ++i) {
            // Each kind's own spread of description lengths.
            auto filler = [i](int step, int spread) {
                // Repeats one word on separate lines, so the height depends on the line count and
                // not on wrapping. With step 7 and spread 19, row 5 gets 1 + 35 % 19 = 17 lines,
                // which pushes its sections down by that much.
                return QStringList(1 + (i * step) % spread, QStringLiteral("filler%1").arg(i))
                    .join(u'\n');
            };
            const QString character = add<Character>([&](Character &c) {
                c.setCharacterTypeUUID(characterTypes[i / 4]);
                c.setSortOrder(i + 1);
                c.setCharacterName(QStringLiteral("Name%1").arg(i));
                c.setDescription(filler(7, 19));
                c.setWants(QStringLiteral("wants%1").arg(i));
            });
            const QString location = add<SceneLocation>([&](SceneLocation &l) {
                l.setSortOrder(i + 1);
                l.setTitle(QStringLiteral("Place%1").arg(i));
                l.setDescription(filler(5, 19));
            });
            const QString thing = add<Thing>([&](Thing &t) {
                t.setSortOrder(i + 1);
                t.setTitle(QStringLiteral("Thing%1").arg(i));
                t.setDescription(filler(3, 23));
            });
            QStringList relationships;
            for (int r = 0; r < 2; ++r) {
                relationships << add<Relationship>([&](Relationship &rel) {
                    // Two relationships per round get consecutive numbers without gaps or repeats:
                    // 1 and 2 for round 0, 3 and 4 for round 1.
                    rel.setSortOrder(2 * i + r + 1);
                    rel.setRelationshipTypeUUID(relationshipTypes[r]);
                    rel.setTitle(QStringLiteral("Rel%1-%2").arg(i).arg(r));
                    rel.setDescription(filler(11, 13));
                });
            }
            // The number tells which kind of record the UUID belongs to: 1 character, 2 location,
            // 3 thing, 4 relationship; scene cards use 7 further down. Annotations store both
            // values, so a wrong number would attach them to the wrong kind of owner.
            const std::pair<qint64, QString> owners[] = {{1, character}, {2, location},
                                                         {3, thing}, {4, relationships[0]},
                                                         {4, relationships[1]}};
            for (const auto &[entityType, owner] : owners) {
                // Only characters, locations and things become members. Each joins both
                // relationships of its round, which gives every relationship three members and
                // every one of these owners two relationships.
                if (entityType != 4) {
                    for (const QString &relationship : relationships) {
                        add<RelationshipMember>([&](RelationshipMember &m) {
                            m.setRelationshipUUID(relationship);
                            m.setEntityType(entityType);
                            m.setEntityUUID(owner);
                            m.setSortOrder(entityType);
                        });
                    }
                }
                // One to four fact topics: each type line's extra point moves what follows
                // off the twelve-point steps of the lines.
                for (int k = 0; k <= i % 4; ++k) {
                    // Round 6 gets three topics, as 6 % 4 is 2 and the loop includes its bound.
                    add<EntityFact>([&](EntityFact &f) {
                        f.setEntityType(entityType);
                        f.setEntityUUID(owner);
                        f.setEntityFactTopicUUID(factTopics[k]);
                        f.setFact(QStringLiteral("FactLine"));
                        f.setSortOrder(k);
                    });
                }
                for (int k = 0; k < 2; ++k) {
                    add<EntityNote>([&](EntityNote &n) {
                        n.setEntityType(entityType);
                        n.setEntityUUID(owner);
                        n.setEntityNoteTypeUUID(noteTypes[k]);
                        n.setNote(QStringLiteral("NoteLine"));
                        n.setSortOrder(k);
                    });
                    add<EntityTracking>([&](EntityTracking &t) {
                        t.setEntityType(entityType);
                        t.setEntityUUID(owner);
                        t.setEntityTrackingTypeUUID(trackingTypes[k]);
                        t.setDescription(QStringLiteral("TrackLine"));
                        t.setSortOrder(k);
                    });
                    add<EntityAttachment>([&](EntityAttachment &l) {
                        l.setEntityType(entityType);
                        l.setEntityUUID(owner);
                        l.setEntityAttachmentTypeUUID(attachmentTypes[k]);
                        l.setAttachmentUUID(attachments[k]);
                        l.setSortOrder(k);
                    });
                }
                // One setup and one payoff serve all owners, so each section shows the same known
                // line everywhere.
                add<SetupEntity>([&](SetupEntity &l) {
                    l.setSetupUUID(setup);
                    l.setEntityType(entityType);
                    l.setEntityUUID(owner);
                });
                add<PayoffEntity>([&](PayoffEntity &l) {
                    l.setPayoffUUID(payoff);
                    l.setEntityType(entityType);
                    l.setEntityUUID(owner);
                });
            }
            // Only the first relationship of the round is passed on, so a card's relationships
            // section has a single entry.
            addSceneCard(i, filler(7, 23), setup, payoff, character, thing, relationships[0],
                         noteTypes, attachmentTypes, attachments);
        }
    }

    // A scene card on the headed board with every section of Scene Card Details filled.
    void addSceneCard(int i, const QString &description, const QString &setup,
                      const QString &payoff, const QString &character, const QString &thing,
                      const QString &relationship, const QStringList &noteTypes,
                      const QStringList &attachmentTypes, const QStringList &attachments)
    {
        // The board is created with the first card, so the calls have to start at 0 and no later
        // call may repeat it.
        if (i == 0)
            add<Board>([](Board &b) { b.setUUID(kHeadedBoard); });
        const QString card = add<SceneCard>([&](SceneCard &c) {
            c.setStoryUUID(story->uuid());
            c.setSceneHeading(QStringLiteral("SCENE%1").arg(i));
            c.setDescription(description);
        });
        // Puts the card on the board and keeps the UUID of that placement: setups and payoffs are
        // linked to the placement, while characters, things, relationships, notes and attachments
        // are linked to the card itself.
        const QString entity = add<BoardEntity>([&](BoardEntity &e) {
            e.setBoardUUID(kHeadedBoard);
            e.setEntityType(7);
            e.setEntityUUID(card);
            e.setOnBoardFlag(1);
            e.setPercentageLeft(0.01f * float(i));
        });
        add<BoardEntitySetup>([&](BoardEntitySetup &l) {
            l.setBoardEntityUUID(entity);
            l.setSetupUUID(setup);
        });
        add<BoardEntityPayoff>([&](BoardEntityPayoff &l) {
            l.setBoardEntityUUID(entity);
            l.setPayoffUUID(payoff);
        });
        add<SceneCardCharacter>([&](SceneCardCharacter &l) {
            l.setSceneCardUUID(card);
            l.setCharacterUUID(character);
        });
        add<SceneCardThing>([&](SceneCardThing &l) {
            l.setSceneCardUUID(card);
            l.setThingUUID(thing);
        });
        add<SceneCardRelationship>([&](SceneCardRelationship &l) {
            l.setSceneCardUUID(card);
            l.setRelationshipUUID(relationship);
        });
        // Two entries of different types, so that a second type line appears inside the section as
        // well. Facts and tracking are not added for cards, and the table of reports below doesn't
        // look for them there.
        for (int k = 0; k < 2; ++k) {
            add<EntityNote>([&](EntityNote &n) {
                n.setEntityType(7);
                n.setEntityUUID(card);
                n.setEntityNoteTypeUUID(noteTypes[k]);
                n.setNote(QStringLiteral("NoteLine"));
                n.setSortOrder(k);
            });
            add<EntityAttachment>([&](EntityAttachment &l) {
                l.setEntityType(7);
                l.setEntityUUID(card);
                l.setEntityAttachmentTypeUUID(attachmentTypes[k]);
                l.setAttachmentUUID(attachments[k]);
                l.setSortOrder(k);
            });
        }
    }
};

// Returns the texts in the order of the keys, looked up in the string table.
QStringList localized(std::initializer_list<const char *> keys)
{
    QStringList texts;
    for (const char *key : keys)
        texts << localizedString(QString::fromLatin1(key));
    return texts;
}

} // namespace

// Each kind of heading of each story-world report, brought to a page's foot, keeps the first
// line it heads on its page: the heading moves on to the next page with it. Every kind is
// seen moving at least once, so each was tried at the foot.
TEST(PageBreaks, EveryKindOfHeadingKeepsItsFirstLineAtThePagesFoot)
{
    HeadedWorld project;
    // Rebuilds the titles HeadedWorld gave its character types; the pattern and the count must
    // stay the same in both places.
    QStringList characterTypes;
    for (int t = 0; t < HeadedWorld::kCount / 4; ++t)
        characterTypes << QStringLiteral("Kind%1").arg(t);
    const QStringList sections = localized({"FACTS", "NOTES", "TRACKING", "SETUPS", "PAYOFFS",
                                            "ATTACHMENTS"});
    // The order counts: scene cards pick the note and attachment types from this list by index, as
    // entries 1 and 3. The texts have to equal the titles created in HeadedWorld.
    const QList<QStringList> typeLines = {{"FactTopic", "FactTopic2", "FactTopic3", "FactTopic4"},
                                          {"NoteKind", "NoteKind2"},
                                          {"TrackKind", "TrackKind2"},
                                          {"AttachKind", "AttachKind2"}};
    const QList<QStringList> relationshipLines = {{"RelKind", "RelKind2"}};
    const QStringList ofAnEntity = sections + localized({"DESCRIPTION", "RELATIONSHIPS"});
    const struct {
        ReportKind kind;
        QStringList headings;
        QList<QStringList> grouped;     // kinds whose several texts count as one
    } reports[] = {
        {ReportKind::CharacterBiographies, ofAnEntity + QStringList{"Wants:"},
         typeLines + relationshipLines + QList<QStringList>{characterTypes}},
        {ReportKind::LocationDetails, ofAnEntity, typeLines + relationshipLines},
        {ReportKind::ThingDetails, ofAnEntity, typeLines + relationshipLines},
        {ReportKind::RelationshipDetails, sections + localized({"DESCRIPTION", "MEMBERS"}),
         typeLines},
        {ReportKind::SceneCardDetails,
         localized({"SETUPS", "PAYOFFS", "CHARACTERS", "THINGS", "RELATIONSHIPS", "NOTES",
                    "ATTACHMENTS"}),
         {typeLines[1], typeLines[3]}},
    };
    ReportOptions options;
    options.boardUUID = kHeadedBoard;
    for (const auto &report : reports) {
        SCOPED_TRACE(int(report.kind));
        const ReportDocument &laidOut = project.layOut(report.kind, options);
        const std::vector<ReportItem> &items = laidOut.items();
        auto isText = [&items](std::size_t k) {
            return items[k].kind == ReportItem::Kind::Text && !items[k].text.isEmpty();
        };
        // Every plain heading becomes a group of its own, so each must be seen moving by itself.
        // In a grouped kind it is enough that one of the texts moves, since a single title such as
        // "Kind7" occurs too rarely to be sure of meeting a page's foot.
        QList<QStringList> kinds = report.grouped;
        for (const QString &heading : report.headings)
            kinds << QStringList{heading};
        for (const QStringList &kind : kinds) {
            SCOPED_TRACE(qPrintable(kind.first()));
            int seen = 0;
            int moved = 0;
            std::optional<std::size_t> previous;
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (!isText(i))
                    continue;
                // Remembers the text drawn just before this one, whatever its kind. It has to be
                // updated ahead of the kind check, or it would only ever point at earlier headings
                // of the same kind.
                const std::optional<std::size_t> before = previous;
                previous = i;
                if (!kind.contains(items[i].text))
                    continue;
                // The first line it heads: the highest text placed after it (a split text's
                // continuations are placed before its first part).
                std::optional<std::size_t> first;
                // Looks at up to fifteen items after the heading and keeps the text with the
                // smallest top. Taking simply the next one would go wrong for a text split over
                // two pages: its second part, on the later page, comes first in the list, although
                // its beginning stands right below the heading. The window keeps the search close
                // to the heading and is cut off at the end of the list.
                for (std::size_t k = i + 1; k < std::min(items.size(), i + 16); ++k) {
                    if (isText(k) && (!first || items[k].rect.top() < items[*first].rect.top()))
                        first = k;
                }
                // Fatal, because the lines below dereference the index.
                ASSERT_TRUE(first.has_value());
                ++seen;
                const qint64 page = laidOut.pageIndexOf(float(items[i].rect.top()));
                EXPECT_EQ(laidOut.pageIndexOf(float(items[*first].rect.top())), page)
                    << "page " << page + 1 << ": " << qPrintable(items[*first].text);
                // Counts the heading as moved when the text before it ended on an earlier page, so
                // that the heading is the first text on its own. Half a point is taken off because
                // a bottom edge lying exactly on the border between two pages could otherwise be
                // counted to the later one, hiding the move. The first text of a report has
                // nothing before it and never counts.
                if (before && laidOut.pageIndexOf(float(items[*before].rect.bottom()) - 0.5f) < page)
                    ++moved;
            }
            EXPECT_GT(seen, 0);
            // If this fails, the page rule itself may still hold: the data just didn't bring this
            // kind to a page's foot. Changes to row counts, line heights or description lengths
            // can cause that, and the spreads in HeadedWorld are what to adjust.
            EXPECT_GT(moved, 0) << "never at a page's foot";
        }
    }
}
