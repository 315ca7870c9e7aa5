/*
 * Exercises attachment records against a real project file: their binary columns, creation from
 * files and image data, primary images, deletion, search, copies for opening, ordering and sharing
 * records. Rows are added through the helpers, and the two binary columns are then written by save
 * calls of their own, since those work on a row that is already in the file. Results are checked
 * from outside the record where possible, by SQL counts, table dumps or files on disk. Tests of
 * failing calls also check that earlier bytes, texts and rows are unchanged.
 */
#include "AddRecord.h"
#include "ProjectFixture.h"
#include "RecordChecks.h"
#include "TableDump.h"

#include "core/ChangeTexts.h"
#include "core/RecordQueries.h"
#include "core/TextScrambler.h"
#include "platform/StringTable.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "records/picklists/AttachmentType.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QUuid>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>

namespace {

// Adds a live image attachment of the fixture's story whose object and thumbnail are still unset.
// The story key has to be filled in because searches and reads by story leave out rows that carry
// another one.
std::shared_ptr<Attachment> addAttachment(ProjectFixture &project, const QString &title = "Tile",
                                          const QString &description = QString())
{
    return addRecord<Attachment>(project, [&](Attachment &a) {
        a.setStoryUUID(project.story->storyUUID());
        a.setTitle(title);
        a.setDescription(description);
        a.setObjectType(Attachment::ImageObject);
    });
}

// The bytes cover the whole range 0 to 255, zero included, so a store that treated them as text or
// stopped at a terminator would not give them back. The array may start uninitialized because the
// loop writes each byte.
QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

// Replaces a file of the same name, which lets loops reuse one name per case. The QFile closes
// when the function returns, so the bytes are flushed before the caller hands the path on.
QString writeFile(const TempFolder &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = folder.path(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// A file that cannot be opened reads as empty, so a missing copy fails a comparison with non-empty
// bytes instead of stopping the test.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Encodes a plain one-colour picture, as the tests look at its size and format and not at its
// content. The buffer writes straight into data, which is complete once save returns.
QByteArray imageData(int width, int height, const char *format)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return data;
}

// What a picture's bytes turn out to be; for bytes that do not decode, the size is 0 by 0 and the
// format is empty.
struct Decoded {
    QSize size;
    QByteArray format;
};

Decoded decode(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // No format is given to the reader, so it is detected from the content. A header can be
    // recognised although the picture behind it is damaged, which is why the format is dropped
    // below when the image is null.
    const QByteArray format = reader.format();
    const QImage image = reader.read();
    return {image.size(), image.isNull() ? QByteArray() : format};
}

// Blob writes append no texts; one context serves them all.
ChangeContext blobTexts;

// Uses the fixture's story in both story roles. The position's x of 0.25 is what percentageLeft()
// is later expected to return.
std::shared_ptr<Attachment> createFromFile(ProjectFixture &project, const QString &path,
                                           QString *error = nullptr)
{
    ChangeContext none;
    return Attachment::createAttachmentFromFileAtLocationCurrentStoryThisStory(
        path, QPointF(0.25, 0.5), *project.story, *project.story, none, error);
}

// Points the process's temporary folder (TMPDIR) at folder while it lives.
class TemporaryFolderOverride
{
public:
    // The initializers run before the body, so the old value is saved before it is overwritten.
    // The folder need not exist: one test names a missing one to make file creation fail.
    explicit TemporaryFolderOverride(const QString &folder)
        : m_had(qEnvironmentVariableIsSet("TMPDIR")), m_previous(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    // Runs on an early return from a failed ASSERT as well, so later tests in the same process do
    // not inherit the redirected folder.
    ~TemporaryFolderOverride()
    {
        if (m_had)
            qputenv("TMPDIR", m_previous);
        else
            qunsetenv("TMPDIR");
    }

private:
    // Kept apart from the value because qgetenv gives an empty array both for an unset variable
    // and for an empty one, and the two have to be restored differently.
    bool m_had;
    QByteArray m_previous;
};

// Takes off one layer of scrambling per entry. A file name inside an update record has a second
// layer, which the caller has to remove itself.
QStringList unscrambled(const QStringList &entries)
{
    QStringList plain;
    for (const QString &entry : entries)
        plain << TextScrambler::stringWithDecryption(entry);
    return plain;
}

} // namespace

TEST(Attachment, ObjectBytesRoundTripThroughTheFileWhateverTheirSize)
{
    ProjectFixture project;
    // 307200 bytes, a single byte and none at all. The last case checks that saving an empty file
    // succeeds and reads back as empty data.
    for (const int size : {300 * 1024, 1, 0}) {
        SCOPED_TRACE(size);
        // Each size needs a new row, because the check that follows expects an object that was
        // never written, not the bytes of the previous round.
        const std::shared_ptr<Attachment> attachment = addAttachment(project);
        EXPECT_EQ(attachment->getFullImage(), QByteArray(""))
            << "a new row has no object: empty data, not none";

        const QByteArray bytes = randomBytes(size);
        const QString source = writeFile(project.folder, "source.bin", bytes);
        ASSERT_TRUE(attachment->saveObjectFromFile(source, blobTexts));
        EXPECT_EQ(attachment->getFullImage(), bytes);

        const QString copy = project.folder.path("copy.bin");
        ASSERT_TRUE(attachment->saveAttachedObjectToFile(copy));
        EXPECT_EQ(readFile(copy), bytes);
        EXPECT_EQ(QFileInfo(copy).size(), size);

        // The suffix makes the thumbnail differ from the object at each size, so mixing up the two
        // columns would fail. At size 0 the thumbnail is just the 9 bytes of the suffix.
        const QByteArray thumbnail = bytes + "thumbnail";
        ASSERT_TRUE(attachment->saveThumbnail(thumbnail, blobTexts));
        const QString thumbnailCopy = project.folder.path("thumbnail.bin");
        ASSERT_TRUE(attachment->getThumbnailToFile(thumbnailCopy));
        EXPECT_EQ(readFile(thumbnailCopy), thumbnail);
    }
}

TEST(Attachment, MissingRowsAndUnreadableFilesReportFailureAndKeepTheBytes)
{
    ProjectFixture project;
    // This record is never inserted. Owner and key are set by hand so that its calls can reach the
    // database and find no row there.
    Attachment missing;
    missing.setOwner(project.story.get());
    missing.setUUID("no-such-row");
    // No row gives nullopt, which callers can tell from the empty data that a row without an
    // object gives.
    EXPECT_EQ(missing.getThumbnail(), std::nullopt);
    const QString out = project.folder.path("out.bin");
    EXPECT_FALSE(missing.saveAttachedObjectToFile(out));
    // A failed export must not leave an empty file behind that could be taken for the attachment.
    EXPECT_FALSE(QFileInfo::exists(out));
    LogCapture log;
    EXPECT_FALSE(missing.saveObjectFromData("bytes", blobTexts));

    const std::shared_ptr<Attachment> attachment = addAttachment(project);
    ASSERT_TRUE(attachment->saveObjectFromData("kept", blobTexts));
    // The source has to be found unreadable before the column is touched; had the old object been
    // cleared first, "kept" would be lost.
    EXPECT_FALSE(attachment->saveObjectFromFile(project.folder.path("not-there.png"), blobTexts));
    EXPECT_EQ(attachment->getFullImage(), QByteArray("kept"));
}

TEST(Attachment, BlobWritesLogOneChangeRowPerColumnAndNoUndoText)
{
    ProjectFixture project;
    project.publish();
    const std::shared_ptr<Attachment> attachment = addAttachment(project);
    // Removes whatever change rows the insert may have logged, so the counts below see the blob
    // writes alone.
    project.database.exec("DELETE FROM tblDataChangeLog");

    // Replacing the bytes is not undone and reaches partners only through the
    // change rows: asked for both texts, the writes append neither.
    QString undo;
    QString sharing;
    ChangeContext texts = ChangeContext::undoOnly(&undo);
    texts.collaborating = true;
    texts.collaboratingData = &sharing;
    texts.collaboratingDividerCode = "|";
    // A null byte array stores NULL, as the next query confirms. Clearing a column is still a
    // change that partners need, so it too has its row in the count for Thumbnail below.
    ASSERT_TRUE(attachment->saveThumbnail(QByteArray(), texts));
    EXPECT_EQ(project.count("SELECT COUNT(*) FROM tblAttachment WHERE Thumbnail IS NULL"), 1);
    ASSERT_TRUE(attachment->saveObjectFromData("first", texts));
    ASSERT_TRUE(attachment->saveObjectFromData("second", texts));
    EXPECT_TRUE(undo.isEmpty()) << qPrintable(undo);
    EXPECT_TRUE(sharing.isEmpty()) << qPrintable(sharing);
    EXPECT_EQ(project.count("SELECT COUNT(*) FROM tblDataChangeLog WHERE ChangeType = 'B' AND "
                            "ColumnName = 'Thumbnail'"),
              1);
    // The object was written twice and still has one row: a second change to the same column of
    // the same record adds no further row, while the column holds the latest bytes.
    EXPECT_EQ(project.count("SELECT COUNT(*) FROM tblDataChangeLog WHERE ChangeType = 'B' AND "
                            "ColumnName = 'AttachmentObject'"),
              1);
    EXPECT_EQ(attachment->getFullImage(), QByteArray("second"));
}

TEST(Attachment, ImageFilesGetLimitedJpegThumbnailsAndObjects)
{
    struct Case {
        int width, height;
        QSize thumbnail;
        QSize object;       // empty: the file's own bytes
    };
    // A thumbnail is limited by its width alone, to 400, an object by both sides, to 1024. So
    // 300x2000 keeps its size as a thumbnail, while its object becomes 300 * 1024 / 2000 = 153.6,
    // rounded to 154, by 1024. For 1025x1024 the thumbnail's height is 1024 * 400 / 1025 = 399.6,
    // rounded to 400, and the object's is 1022.999, rounded to 1023.
    const Case cases[] = {
        {300, 2000, QSize(300, 2000), QSize(154, 1024)},
        {400, 300, QSize(400, 300), QSize()},
        {401, 401, QSize(400, 400), QSize()},       // one point wider than the limit
        {1024, 1024, QSize(400, 400), QSize()},
        {1025, 1024, QSize(400, 400), QSize(1024, 1023)},
    };
    ProjectFixture project;
    for (const Case &c : cases) {
        SCOPED_TRACE(QString("%1x%2").arg(c.width).arg(c.height).toStdString());
        const QByteArray png = imageData(c.width, c.height, "png");
        const std::shared_ptr<Attachment> attachment =
            createFromFile(project, writeFile(project.folder, "picture.png", png));
        ASSERT_TRUE(attachment);
        EXPECT_EQ(attachment->objectType(), Attachment::ImageObject);
        EXPECT_EQ(attachment->title(), localizedString("NEWATTACHEDIMAGE"));
        // Width and height do not follow the picture: they are the same for each case, from
        // 300x2000 to 1025x1024.
        EXPECT_EQ(attachment->width(), 311);
        EXPECT_EQ(attachment->height(), 148);
        EXPECT_FLOAT_EQ(attachment->percentageLeft(), 0.25f);

        const Decoded thumbnail = decode(*attachment->getThumbnail());
        EXPECT_EQ(thumbnail.size, c.thumbnail);
        EXPECT_EQ(thumbnail.format, "jpeg");
        const QByteArray object = *attachment->getFullImage();
        // A default QSize is -1 by -1 and so counts as empty. Pictures within the object limit
        // must keep their PNG bytes exactly, because encoding them again would lose quality for no
        // gain in size limits.
        if (c.object.isEmpty()) {
            EXPECT_EQ(object, png);
        } else {
            EXPECT_EQ(decode(object).size, c.object);
            EXPECT_EQ(decode(object).format, "jpeg");
        }
    }
}

TEST(Attachment, OtherFilesAndUndecodableImagesAreKeptAsFilesWithTheirBytes)
{
    ProjectFixture project;
    // No picture can be made from these bytes, so the thumbnail has to be an icon. That is stored
    // as TIFF, unlike the JPEG thumbnails of real pictures.
    const QByteArray pdf("%PDF-1.4 not really");
    const std::shared_ptr<Attachment> document =
        createFromFile(project, writeFile(project.folder, "script.pdf", pdf));
    ASSERT_TRUE(document);
    EXPECT_EQ(document->objectType(), Attachment::FileObject);
    EXPECT_EQ(document->title(), localizedString("NEWATTACHEDFILE"));
    EXPECT_EQ(document->getFullImage(), pdf);
    EXPECT_EQ(decode(*document->getThumbnail()).format, "tiff") << "the icon";
    // The description records the full path the file came from, not just its name.
    EXPECT_EQ(document->description(), project.folder.path("script.pdf"));

    // An image extension is not enough to make an image object. When decoding fails the attachment
    // falls back to a file object, still with its original bytes and with a thumbnail that can be
    // drawn.
    const QByteArray broken("not an image at all");
    const std::shared_ptr<Attachment> undecodable =
        createFromFile(project, writeFile(project.folder, "broken.png", broken));
    ASSERT_TRUE(undecodable);
    EXPECT_EQ(undecodable->objectType(), Attachment::FileObject);
    EXPECT_EQ(undecodable->getFullImage(), broken);
    EXPECT_FALSE(decode(*undecodable->getThumbnail()).size.isEmpty());

    // An extension in capitals must not turn a real picture into a plain file object.
    const std::shared_ptr<Attachment> capitals =
        createFromFile(project, writeFile(project.folder, "PHOTO.JPG", imageData(20, 10, "jpeg")));
    ASSERT_TRUE(capitals);
    EXPECT_EQ(capitals->objectType(), Attachment::ImageObject);
}

TEST(Attachment, ImageDataIsStoredUnchangedUnderTheExtensionOfItsFormat)
{
    ProjectFixture project;
    // 800x600 lies within the 1024 limit, so the data is expected back byte for byte.
    const QByteArray tiff = imageData(800, 600, "tiff");
    ChangeContext none;
    const std::shared_ptr<Attachment> pasted =
        Attachment::createAttachmentFromTIFFAtLocationCurrentStoryThisStory(
            tiff, QPointF(), *project.story, *project.story, none);
    ASSERT_TRUE(pasted);
    EXPECT_EQ(pasted->getFullImage(), tiff);
    EXPECT_TRUE(pasted->fileName().endsWith(".tiff"));
    // A generated name: 36 characters, the length of a UUID written with hyphens and without
    // braces, plus the 5 of ".tiff".
    EXPECT_EQ(pasted->fileName().size(), 36 + 5);
    // Pasted data has no source path to record, in contrast to an attachment made from a file.
    EXPECT_TRUE(pasted->description().isEmpty());

    // The data is PNG although it goes in through the TIFF call. Being 2048 wide it is halved to
    // 1024x50 and encoded as JPEG, so the extension has to name the stored format and not the one
    // passed in.
    const std::shared_ptr<Attachment> large =
        Attachment::createAttachmentFromTIFFAtLocationCurrentStoryThisStory(
            imageData(2048, 100, "png"), QPointF(), *project.story, *project.story, none);
    ASSERT_TRUE(large);
    EXPECT_TRUE(large->fileName().endsWith(".jpg"));
    EXPECT_EQ(decode(*large->getFullImage()).size, QSize(1024, 50));
}

TEST(Attachment, AnAttachmentTooLargeForTheFileIsRefusedWithAClearErrorAndNothingWritten)
{
    ProjectFixture project;
    project.publish();
    // Lowers SQLite's limit on the length of a string, blob or row to 102400 bytes for this
    // connection. The 204800 random bytes then exceed it without the test having to build a huge
    // file.
    sqlite3_limit(project.database.handle(), SQLITE_LIMIT_LENGTH, 100 * 1024);
    // Taken after publishing, so the later comparison covers the attachment and any change rows a
    // refused creation might have logged.
    const QString before = tableDump(project.path());

    QString error;
    LogCapture log;
    QString undo;
    ChangeContext context = ChangeContext::undoOnly(&undo);
    EXPECT_FALSE(Attachment::createAttachmentFromFileAtLocationCurrentStoryThisStory(
        writeFile(project.folder, "big.bin", randomBytes(200 * 1024)), QPointF(), *project.story,
        *project.story, context, &error));
    EXPECT_TRUE(error.contains("too large")) << qPrintable(error);
    EXPECT_TRUE(undo.isEmpty());
    EXPECT_EQ(tableDump(project.path()), before);

    // The limit is still in force. A small object fits, and the refused replacement must leave it
    // in place.
    const std::shared_ptr<Attachment> attachment = addAttachment(project);
    ASSERT_TRUE(attachment->saveObjectFromData("small", blobTexts));
    EXPECT_FALSE(attachment->saveObjectFromData(randomBytes(200 * 1024), blobTexts, &error));
    EXPECT_EQ(attachment->getFullImage(), QByteArray("small"));
}

TEST(Attachment, ACreationThatFailsPartWayLeavesNoRowBehind)
{
    ProjectFixture project;
    // The trigger lets the insert of the row pass and refuses the write of its object, so the
    // failure comes when the row already exists. RAISE(ABORT) undoes only the statement that fired
    // it; the row disappears only if the creation rolls back as a whole.
    ASSERT_TRUE(project.database.exec("CREATE TRIGGER refuse BEFORE UPDATE OF AttachmentObject ON "
                                      "tblAttachment BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const QString before = tableDump(project.path());
    QString undo;
    ChangeContext context = ChangeContext::undoOnly(&undo);
    QString error;
    LogCapture log;
    EXPECT_FALSE(Attachment::createAttachmentFromFileAtLocationCurrentStoryThisStory(
        writeFile(project.folder, "notes.txt", "text"), QPointF(), *project.story, *project.story,
        context, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(undo.isEmpty());
    EXPECT_EQ(tableDump(project.path()), before);
}

TEST(Attachment, ThePrimaryImageIsTheLiveMarkedAttachmentsObjectOrThumbnail)
{
    ProjectFixture project;
    Story &story = *project.story;
    // Links an attachment to the entity "hero" under the given entity type and marks it as the
    // primary image.
    const auto markPrimary = [&](const std::shared_ptr<Attachment> &attachment, qint64 type) {
        addRecord<EntityAttachment>(project, [&](EntityAttachment &l) {
            l.setEntityUUID("hero");
            l.setEntityType(type);
            l.setAttachmentUUID(attachment->uuid());
            l.setPrimaryImageFlag(1);
        });
    };
    const std::shared_ptr<Attachment> image = addAttachment(project);
    ASSERT_TRUE(image->saveObjectFromData("image bytes", blobTexts));
    ASSERT_TRUE(image->saveThumbnail("image thumbnail", blobTexts));
    markPrimary(image, 1);
    // Object and thumbnail hold different bytes, so this shows that an image attachment answers
    // with its object.
    EXPECT_EQ(Attachment::getPrimaryImageForEntityUUIDOfEntityType(story, "hero", 1),
              QByteArray("image bytes"));
    // The entity type is part of the question: the same key under type 2 has no picture. The
    // lookup of the attachment itself, next, takes the key alone.
    EXPECT_EQ(Attachment::getPrimaryImageForEntityUUIDOfEntityType(story, "hero", 2), std::nullopt);
    EXPECT_EQ(Attachment::getPrimaryImageAttachmentForEntityUUID(story, "hero")->uuid(), image->uuid());

    ChangeContext none;
    // The test deletes no link here; a deleted attachment has to be enough for the entity to lose
    // its picture.
    ASSERT_TRUE(image->deleteFromDatabaseWithGroupUUID("g", none));
    EXPECT_EQ(Attachment::getPrimaryImageForEntityUUIDOfEntityType(story, "hero", 1), std::nullopt);
    EXPECT_FALSE(Attachment::getPrimaryImageAttachmentForEntityUUID(story, "hero"));

    // A file object cannot be shown as a picture, so its thumbnail stands in. The changed type is
    // saved first so that the lookup can see it in the file. The link to the deleted image still
    // names "hero", and must not hide this one.
    const std::shared_ptr<Attachment> file = addAttachment(project);
    file->setObjectType(Attachment::FileObject);
    ASSERT_TRUE(file->save(none));
    ASSERT_TRUE(file->saveThumbnail("icon", blobTexts));
    markPrimary(file, 1);
    EXPECT_EQ(Attachment::getPrimaryImageForEntityUUIDOfEntityType(story, "hero", 1),
              QByteArray("icon"));
}

// The entities asked about that have a primary image, by the rules of one
// entity's picture: a live attachment behind a live link of that entity type
// marked primary. Keys past the first statement's share are read too.
TEST(Attachment, EntitiesWithAPrimaryImageAmongThoseAsked)
{
    ProjectFixture project;
    Story &story = *project.story;
    const std::shared_ptr<Attachment> image = addAttachment(project);
    const std::shared_ptr<Attachment> gone = addAttachment(project);
    ChangeContext none;
    ASSERT_TRUE(gone->deleteFromDatabaseWithGroupUUID("g", none));
    const auto link = [&](const QString &entity, const std::shared_ptr<Attachment> &attachment,
                          qint64 primary) {
        return addRecord<EntityAttachment>(project, [&](EntityAttachment &l) {
            l.setEntityUUID(entity);
            l.setEntityType(1);
            l.setAttachmentUUID(attachment->uuid());
            l.setPrimaryImageFlag(primary);
        });
    };
    // Only "hero" and "last" meet all the conditions. "sidekick" has an unmarked link, "villain" a
    // deleted attachment and "ghost" a deleted link.
    link("hero", image, 1);
    link("sidekick", image, 0);
    link("villain", gone, 1);
    ASSERT_TRUE(link("ghost", image, 1)->deleteFromDatabaseWithGroupUUID("g", none));
    link("last", image, 1);

    QList<Attachment::EntityKey> asked{{1, "hero"}, {2, "hero"}, {1, "sidekick"},
                                       {1, "villain"}, {1, "ghost"}, {1, "stranger"}};
    // With the 6 keys above, these 450 fillers make "last" the 457th key asked about, which places
    // it in a later statement.
    for (int i = 0; i < 450; ++i)
        asked.push_back({1, QStringLiteral("extra %1").arg(i)});
    asked.push_back({1, "last"});
    const auto found = Attachment::entitiesWithPrimaryImageAmong(story, asked);
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, (QSet<Attachment::EntityKey>{{1, "hero"}, {1, "last"}}));
    // An empty question must give an empty set and not nullopt, since nullopt would not compare
    // equal to a set.
    EXPECT_EQ(Attachment::entitiesWithPrimaryImageAmong(story, {}), QSet<Attachment::EntityKey>());
}

TEST(Attachment, DeletingAnAttachmentTakesItsLiveLinksInOneGroupAndRestoresTheFile)
{
    ProjectFixture project;
    Story &story = *project.story;
    const std::shared_ptr<Attachment> attachment = addAttachment(project);
    ASSERT_TRUE(attachment->saveObjectFromData("bytes", blobTexts));
    const auto addLink = [&](const QString &entity) {
        return addRecord<EntityAttachment>(project, [&](EntityAttachment &l) {
            l.setEntityUUID(entity);
            l.setAttachmentUUID(attachment->uuid());
        });
    };
    addLink("a");
    addLink("b");
    ChangeContext none;
    // This link is already deleted under another group. The cascade must pass it by, or undoing
    // the cascade would bring back a link that the user had removed before.
    ASSERT_TRUE(addLink("c")->deleteFromDatabaseWithGroupUUID("earlier", none));
    const QString before = tableDump(project.path());

    QString undo;
    ChangeContext context = ChangeContext::undoOnly(&undo);
    ASSERT_TRUE(Attachment::deleteAttachment(story, attachment->uuid(), "group", context));
    const QStringList rows = restoredRowsOf(undo);
    // The attachment and the live links "a" and "b". The attachment's record must come first, with
    // 19 as its table number; the order of the two links is left open.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], "19:" + attachment->uuid());
    EXPECT_EQ(project.count("SELECT COUNT(*) FROM tblEntityAttachment WHERE DeletedFlag = 0"), 0);
    // Deletion sets a flag and leaves the bytes in the row, so the undo text can restore the
    // attachment without carrying its object.
    EXPECT_EQ(project.count("SELECT COUNT(*) FROM tblAttachment WHERE AttachmentObject IS NOT NULL"), 1);

    EXPECT_EQ(restoreRowsOfUndoText(story, undo), 3);
    const QString after = tableDump(project.path());
    EXPECT_EQ(before, after) << qPrintable(dumpDifference(before, after));

    // The context goes on appending to the same string, so it is emptied first. Deleting an
    // unknown key counts as success and writes no record.
    undo.clear();
    ASSERT_TRUE(Attachment::deleteAttachment(story, "no-such-attachment", "group", context));
    EXPECT_TRUE(undo.isEmpty());
}

TEST(Attachment, SearchFindsLiveAttachmentsOfTheStoryByTitleThenDescription)
{
    ProjectFixture project;
    Story &story = *project.story;
    // Matches in both title and description but may appear only once, under the title. The capital
    // M also checks that the search ignores case.
    const QString both = addAttachment(project, "Map of town", "old map")->uuid();
    const QString described = addAttachment(project, "Photo", "map sketch")->uuid();
    ChangeContext none;
    ASSERT_TRUE(addAttachment(project, "Deleted map")->deleteFromDatabaseWithGroupUUID("g", none));
    addRecord<Attachment>(project, [](Attachment &a) {
        a.setStoryUUID("other-story");
        a.setTitle("Other map");
    });

    const SearchResults hits = Attachment::searchAttachmentsWithCriteria(story, "map", 0, false, story);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].mainObject->uuid(), both);
    // 86 marks a hit in the title and 87 one in the description: the second row is titled "Photo"
    // and matches only through "map sketch".
    EXPECT_EQ(hits[0].searchField, 86);
    EXPECT_EQ(hits[1].mainObject->uuid(), described);
    EXPECT_EQ(hits[1].searchField, 87);
}

TEST(Attachment, ACopyForOpeningGoesUnderACleanedNameIntoTheApplicationsFolderAndOverwritesNothing)
{
    ProjectFixture project;
    const std::shared_ptr<Attachment> attachment = addAttachment(project);
    // Mixes both kinds of separator and parent steps, ending in a name that has to survive. The
    // name is not saved, so the copy is made from the value held by the record.
    attachment->setFileName("..\\..\\home\\user\\.bashrc/../launch.desktop");
    ASSERT_TRUE(attachment->saveObjectFromData("[Desktop Entry]", blobTexts));

    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/attachments";
    const QString first = attachment->writeCopyForOpening();
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(QFileInfo(first).absolutePath(), QFileInfo(folder).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(first).fileName().startsWith("launch"));
    EXPECT_EQ(readFile(first), "[Desktop Entry]");
    // The copy must not carry execute permission, whatever its extension.
    EXPECT_FALSE(QFileInfo(first).isExecutable());

    // The first copy still exists, so the second has to take another name in the same folder and
    // leave the first as it was.
    const QString second = attachment->writeCopyForOpening();
    EXPECT_NE(second, first);
    EXPECT_EQ(QFileInfo(second).absolutePath(), QFileInfo(folder).absoluteFilePath());
    EXPECT_EQ(readFile(first), "[Desktop Entry]");
    // The copies lie in the cache folder and not in the fixture's own, so the test removes them
    // itself.
    QFile::remove(first);
    QFile::remove(second);

    // Nothing usable remains of this name once the path steps are gone, so the attachment's key
    // serves as the file name.
    attachment->setFileName("../..");
    const QString unnamed = attachment->writeCopyForOpening();
    EXPECT_EQ(QFileInfo(unnamed).fileName(), attachment->uuid());
    QFile::remove(unnamed);
}

// The search window and the report list attachments by the order of their
// types, then by title without regard to case.
TEST(Attachment, TypeTitleOrderTakesTheTypesOrderThenTheTitleIgnoringCase)
{
    ProjectFixture project;
    // The types are real rows because an attachment holds only the key of its type; the order has
    // to be looked up.
    const auto typeOf = [&](qint64 order) {
        return addRecord<AttachmentType>(project, [&](AttachmentType &t) { t.setSortOrder(order); })
            ->uuid();
    };
    const QString first = typeOf(1);
    const QString second = typeOf(2);
    // Tiles are built in memory and never inserted. The owner is what leads the comparator to the
    // story and from there to the type's row.
    const auto tile = [&](const QString &type, const char *title) {
        auto a = std::make_shared<Attachment>();
        a->setOwner(project.story.get());
        a->setAttachmentTypeUUID(type);
        a->setTitle(title);
        return a;
    };
    const struct {
        const char *name;
        std::shared_ptr<Attachment> a, b;
        int order;
    } cases[] = {
        {"a type of lower order first, whatever the titles", tile(first, "Zoo"), tile(second, "abc"), -1},
        {"then the titles without case", tile(second, "alpha"), tile(second, "Beta"), -1},
        {"titles equal but for case", tile(first, "Map"), tile(first, "mAP"), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a->sortAttachmentsByTypeTitle(*c.b), c.order);
        // Asking the other way round must give the opposite sign, or sorting would depend on which
        // of two records came first. The equal pair gives 0 both ways.
        EXPECT_EQ(c.b->sortAttachmentsByTypeTitle(*c.a), -c.order);
    }
}

TEST(Attachment, ComparatorsAndColumnUpdates)
{
    Attachment a;
    Attachment b;
    a.setPercentageTop(0.5f);
    a.setPercentageLeft(0.5f);
    b.setPercentageTop(0.5f);
    b.setPercentageLeft(0.5f);
    // Equal positions give 1 whichever of the two is asked, not 0. The fixed layout order below
    // does the same while both records hold its default.
    EXPECT_EQ(a.sortAttachmentsByNormalLayoutBoardPosition(b), 1);
    EXPECT_EQ(b.sortAttachmentsByNormalLayoutBoardPosition(a), 1);
    b.setPercentageTop(0.6f);
    EXPECT_EQ(a.sortAttachmentsByNormalLayoutBoardPosition(b), -1);
    EXPECT_EQ(a.sortAttachmentsByFixedLayoutSortOrder(b), 1);
    b.setPercentageTop(0.5f);
    b.setPercentageLeft(0.7f);
    EXPECT_EQ(a.sortAttachmentsByNormalLayoutBoardPosition(b), -1) << "on one row, left first";
    EXPECT_EQ(b.sortAttachmentsByNormalLayoutBoardPosition(a), 1);
    // b now lies higher but further right, 0.1 and 0.7 against 0.5 and 0.5, so the result shows
    // which coordinate is compared first.
    b.setPercentageTop(0.1f);
    EXPECT_EQ(a.sortAttachmentsByNormalLayoutBoardPosition(b), 1) << "the top decides before the left";
    b.setFixedLayoutSortOrder(2);
    EXPECT_EQ(a.sortAttachmentsByFixedLayoutSortOrder(b), -1);
    EXPECT_EQ(b.sortAttachmentsByFixedLayoutSortOrder(a), 1);

    a.updateColumnNumberWithValue(Attachment::PercentageLeftColumn, "0.125000");
    a.updateColumnNumberWithValue(Attachment::WidthColumn, "311");
    // Columns 13 and 14 lie beyond the 12 that have a text form. Text sent to them must not
    // disturb the values set just before.
    a.updateColumnNumberWithValue(13, "blob");
    a.updateColumnNumberWithValue(14, "blob");
    EXPECT_FLOAT_EQ(a.percentageLeft(), 0.125f);
    EXPECT_EQ(a.width(), 311);
}

// Publishing reads an attachment's columns as text; the object and thumbnail
// have no text form and travel only through their own change rows.
TEST(Attachment, PublishingReadersGiveTheValueColumnsAndLeaveTheBlobsOut)
{
    ProjectFixture project;
    const std::shared_ptr<Attachment> attachment = addAttachment(project, "Tile");
    attachment->setPercentageLeft(0.25f);
    ChangeContext none;
    ASSERT_TRUE(attachment->save(none));
    ASSERT_TRUE(attachment->saveObjectFromData("bytes", blobTexts));
    ASSERT_TRUE(attachment->saveThumbnail("thumb", blobTexts));
    RecordAccessor<Attachment> accessor = records<Attachment>(*project.story);
    for (const char *column : {"AttachmentObject", "Thumbnail"}) {
        SCOPED_TRACE(column);
        // Preset so that a reader which wrote anything for a blob column, even an empty string,
        // would be noticed.
        QString text = "kept";
        accessor.columnValueFor(text, column, attachment->uuid());
        EXPECT_EQ(text, "kept");
    }
    QString left;
    ASSERT_TRUE(accessor.columnValueFor(left, "PercentageLeft", attachment->uuid()));
    // Fractions are written with six decimals, the same form that updateColumnNumberWithValue
    // reads back.
    EXPECT_EQ(left, "0.250000");

    QString insert;
    ASSERT_TRUE(accessor.dataSharingInsertFor(insert, "|", attachment->uuid()));
    // Each element is a column number, a separator and a value, so its first section is the
    // number. The list shows both the order of the columns and that 13 and 14 are absent.
    QList<int> numbers;
    for (const QString &element : insert.split(ChangeTexts::columnSeparator("|")))
        numbers << element.section(ChangeTexts::valueSeparator("|"), 0, 0).toInt();
    EXPECT_EQ(numbers, QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})) << qPrintable(insert);
}

// The initial data-sharing records of attachments: each row's record, then
// for each of its non-empty binary columns an update record naming a new file
// in the temporary folder that holds the bytes, read back as a partner's
// update file is: "U", table, key, -999 (object) or -998 (thumbnail), and the
// file name scrambled once more.
TEST(Attachment, InitialSharingRecordsNameOneFilePerNonEmptyBlobBehindTheRow)
{
    ProjectFixture project;
    TempFolder temporary;
    // Declared after the folder and so destroyed before it: TMPDIR is put back while the folder it
    // named still exists.
    const TemporaryFolderOverride redirected(temporary.root());
    const QByteArray object = randomBytes(5000);
    const QByteArray thumbnail = imageData(8, 6, "JPG");
    const std::shared_ptr<Attachment> full = addAttachment(project, "Full");
    ASSERT_TRUE(full->saveObjectFromData(object, blobTexts));
    ASSERT_TRUE(full->saveThumbnail(thumbnail, blobTexts));
    // No object (NULL) and an empty thumbnail: no file and no record.
    const std::shared_ptr<Attachment> bare = addAttachment(project, "Bare");
    ASSERT_TRUE(bare->saveThumbnail(QByteArray(""), blobTexts));

    // An entry from before the call shows that records are appended to the list and do not replace
    // it.
    QStringList entries{QStringLiteral("earlier")};
    QStringList files;
    ASSERT_TRUE(records<Attachment>(*project.story).initialDataSharingRecords(entries, "~", files));
    ASSERT_EQ(entries.value(0), "earlier");
    const QStringList plain = unscrambled(entries.mid(1));
    // Four records, each followed by an entry holding only the record separator: one for each of
    // the two rows, and two updates for the blobs of "Full". "Bare" adds no update.
    ASSERT_EQ(plain.size(), 8);
    for (qsizetype i = 1; i < plain.size(); i += 2)
        EXPECT_EQ(plain[i], "<r~>") << i;

    // The order of the two rows is not fixed, so the record of "Full" is found by its table number
    // and key.
    const QString head = "19<e~>" + full->uuid() + "<e~>";
    const auto found = std::find_if(plain.begin(), plain.end(),
                                    [&head](const QString &entry) { return entry.startsWith(head); });
    ASSERT_NE(found, plain.end());
    const qsizetype row = found - plain.begin();
    ASSERT_LE(row + 4, plain.size());
    EXPECT_TRUE(plain[row].startsWith(head + "1<v~>0<c~>2<v~>" + project.story->storyUUID()));
    EXPECT_TRUE(plain[row].endsWith("<c~>12<v~>0")) << qPrintable(plain[row]);
    // The whole record of the bare row: unset texts leave nothing after the value separator,
    // fractions have six decimals, and the numbers stop at 12.
    EXPECT_TRUE(plain.contains("19<e~>" + bare->uuid() + "<e~>1<v~>0<c~>2<v~>"
                               + project.story->storyUUID() + "<c~>3<v~><c~>4<v~>Bare<c~>5<v~>"
                                 "<c~>6<v~>1<c~>7<v~><c~>8<v~>0.000000<c~>9<v~>0.000000<c~>"
                                 "10<v~>0<c~>11<v~>0<c~>12<v~>0"));

    QStringList named;
    const std::pair<const char *, QByteArray> blobs[] = {{"-999", object}, {"-998", thumbnail}};
    for (std::size_t i = 0; i < std::size(blobs); ++i) {
        const auto &[code, bytes] = blobs[i];
        SCOPED_TRACE(code);
        // plain[row + 1] is a separator, so the object's update stands at row + 2 and the
        // thumbnail's at row + 4.
        const QStringList elements = plain[row + 2 + 2 * qsizetype(i)].split("<e~>");
        ASSERT_EQ(elements.size(), 5);
        EXPECT_EQ(elements.mid(0, 4), QStringList({"U", "19", full->uuid(), code}));
        // The entry was unscrambled once as a whole; the name inside it needs a second pass before
        // it can be used as a path.
        const QString name = TextScrambler::stringWithDecryption(elements[4]);
        EXPECT_EQ(name.size(), 36);
        EXPECT_EQ(name, name.toLower());
        EXPECT_FALSE(QUuid::fromString(name).isNull()) << qPrintable(name);
        const QString path = QDir(temporary.root()).filePath(name);
        named << path;
        EXPECT_EQ(readFile(path), bytes);
        // Only the owner may read and write the file, as it holds the user's content in a
        // temporary folder. Qt reports the rights twice for the process's own files, as owner and
        // as user.
        EXPECT_EQ(QFileInfo(path).permissions(),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                      | QFileDevice::WriteUser);
    }
    // The list gives full paths in the order of the update records, while the records carry bare
    // names.
    EXPECT_EQ(files, named);
}

TEST(Attachment, InitialSharingRecordsWhoseFileCannotBeWrittenAddNothing)
{
    ProjectFixture project;
    TempFolder temporary;
    // The folder is never created, so making the file fails however the thumbnail looks.
    const TemporaryFolderOverride redirected(temporary.path("not-there"));
    ASSERT_TRUE(addAttachment(project)->saveThumbnail("bytes", blobTexts));

    QStringList entries{QStringLiteral("earlier")};
    QStringList files;
    LogCapture log;
    EXPECT_FALSE(records<Attachment>(*project.story).initialDataSharingRecords(entries, "~", files));
    EXPECT_TRUE(log.contains("Error: could not make")) << qPrintable(log.lines().join('\n'));
    // A row's record comes before its file's, yet neither may remain after the failure: a partner
    // would otherwise receive part of the attachments.
    EXPECT_EQ(entries, QStringList({"earlier"}));
    EXPECT_TRUE(files.isEmpty());
}

// The story's attachments are read in one query and then retained: as the
// retain that loads each by key gives them, deleted ones and other stories'
// left out, one held elsewhere handed out as its one object.
TEST(Attachment, TheStorysAttachmentsAreReadAsLoadedByKey)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString held = addAttachment(project, "Held", "plan.pdf")->uuid();
    // Fills the columns with values other than the defaults, so a column read from the wrong place
    // would show. 0.375 has an exact binary form, which keeps rounding out of the comparison.
    addRecord<Attachment>(project, [&](Attachment &a) {
        a.setStoryUUID(story.storyUUID());
        a.setTitle("File");
        a.setObjectType(Attachment::ImageObject + 1);
        a.setPercentageLeft(0.375);
        a.setWidth(311);
        a.setFixedLayoutSortOrder(4);
    });
    // A null title checks that the one-query read treats a missing text as the load by key does.
    addAttachment(project, QString(), "no title");
    ChangeContext none;
    ASSERT_TRUE(addAttachment(project, "Deleted")->deleteFromDatabaseWithGroupUUID("g", none));
    addRecord<Attachment>(project, [](Attachment &a) { a.setStoryUUID("other-story"); });

    // The first call is the read under test and the second the reference, which queries only the
    // keys and loads a record for each. The last two arguments name the row that is held and given
    // an unsaved title before either runs.
    expectRowsReadAsLoadedByKey<Attachment>(
        story,
        [&](RecordList<Attachment> &attachments) {
            return Attachment::retainAttachmentsForStoryUUIDIntoItems(story, story.storyUUID(),
                                                                      attachments);
        },
        [&](RecordList<Attachment> &attachments) {
            return records<Attachment>(story).retainFromQuery(
                attachments, RecordQueries::liveKeysWhere<Attachment>({Attachment::Col::StoryUUID}),
                {story.storyUUID()});
        },
        held, "Held, edited");
}
