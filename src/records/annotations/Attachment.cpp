/*
 * Creates, stores, finds, compares and deletes attachments, each a record with a thumbnail and an
 * object. Both create functions pass their bytes to contentFor, which settles whether they are a
 * picture and prepares what is stored, and then to insertWithContent, which writes the row, the
 * thumbnail and the object in one transaction. The picture of an entity is found through
 * tblEntityAttachment links marked primary, and deleting an attachment takes in its links. Size
 * checks go through the connection of the record's owner, so the owner has to be set before
 * content is saved.
 */
#include "Attachment.h"

#include "core/ChangeTransaction.h"
#include "core/Database.h"
#include "core/RecordOwner.h"
#include "core/RecordQueries.h"
#include "core/SqliteQueryFunctions.h"
#include "core/TextHelpers.h"
#include "master/MasterOrdering.h"
#include "platform/ImageHelpers.h"
#include "platform/LogSink.h"
#include "platform/StringTable.h"
#include "records/RecordDeletion.h"
#include "records/annotations/AnnotationSearch.h"
#include "records/annotations/EntityAttachment.h"
#include "records/picklists/AttachmentType.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QStandardPaths>

#include <sqlite3.h>

namespace {

void setError(QString *errorMessage, const QString &message)
{
    // Logged before the pointer is tested, so the failure leaves a trace even when the caller
    // passes no errorMessage.
    logLine("Error: %s", qPrintable(message));
    if (errorMessage)
        *errorMessage = message;
}

// Writes bytes to the path, replacing a file there only once all are written.
bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *errorMessage = nullptr)
{
    QSaveFile file(path);
    // A short write ends the chain before commit(). QSaveFile then discards its temporary file
    // when it is destroyed, and a file already at the path stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        setError(errorMessage, QStringLiteral("could not write %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

// The clear error for bytes larger than the owner's connection stores in one
// value (SQLITE_LIMIT_LENGTH); empty when they fit.
QString sizeError(RecordOwner &owner, qint64 size)
{
    Database *database = owner.connection();
    // Without an open connection there is no limit to ask for and any size passes, so a caller
    // that needs a real check has to test the connection first, as insertWithContent does.
    if (!database || !database->handle())
        return QString();
    // A new limit of -1 makes sqlite3_limit report the present value without changing it.
    const qint64 maximum = sqlite3_limit(database->handle(), SQLITE_LIMIT_LENGTH, -1);
    if (size <= maximum)
        return QString();
    return QStringLiteral("The attachment is too large to store: %1 bytes, where a project file "
                          "holds at most %2 bytes in one attachment.")
        .arg(size)
        .arg(maximum);
}

bool readWholeFile(const QString &path, QByteArray &bytes, QString *errorMessage)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(errorMessage, QStringLiteral("could not read %1: %2").arg(path, file.errorString()));
        return false;
    }
    bytes = file.readAll();
    // readAll() has no way to report an error and returns what it got, so a read that broke off
    // shows up only in error(). bytes may then hold a part of the file; callers go by the return
    // value.
    if (file.error() != QFileDevice::NoError) {
        setError(errorMessage, QStringLiteral("could not read %1: %2").arg(path, file.errorString()));
        return false;
    }
    if (bytes.isNull())
        bytes = QByteArray("");     // an empty file is stored as empty data, not NULL
    return true;
}

// The image the bytes hold and its format ("" when they hold none). Decoding
// keeps to Qt's allocation limit, so a crafted file cannot claim gigabytes.
QImage decodedImage(const QByteArray &bytes, QByteArray *format)
{
    QBuffer buffer;
    // QBuffer ignores setData() while it is open, so the data must be set before open().
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray detected = reader.format().toLower();     // before the read consumes the data
    // A format can be recognised from the first bytes of data that then fails to decode. The
    // detected name is therefore passed on only with an image, and format must point to a
    // QByteArray, as it is written in both cases.
    QImage image = reader.read();
    *format = image.isNull() ? QByteArray() : detected;
    return image;
}

QByteArray jpegOf(const QImage &image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // An empty array is the answer for a null image and for a failed encoding alike. JPEG has no
    // alpha channel, so transparency in the source is not kept.
    if (image.isNull() || !writer.write(image)) {
        logLine("Error: %s", qPrintable(writer.errorString()));
        return QByteArray();
    }
    return data;
}

// Only the width is limited: a narrow tall image keeps its height.
QSizeF thumbnailTarget(const QImage &image)
{
    // Held as double so that the ratio below keeps its fraction: 300 / 200 must be 1.5, and whole
    // numbers would give 1.
    const double width = image.width();
    if (image.width() < Attachment::kThumbnailWidthLimit)
        return QSizeF(image.size());
    // The height follows the aspect ratio. If the limit were 200, an image of 800 x 400 would have
    // the ratio 2 and become 200 x 100, while one of 100 x 900 would have left above with its size
    // unchanged.
    return QSizeF(Attachment::kThumbnailWidthLimit,
                  Attachment::kThumbnailWidthLimit / (width / image.height()));
}

// The size of the stored JPEG when the longer side (the height for a square)
// is above the limit; std::nullopt when the original bytes are kept.
std::optional<QSizeF> objectTarget(const QImage &image)
{
    const double width = image.width();
    const double height = image.height();
    const double limit = Attachment::kObjectSideLimit;
    // The longer side is set to the limit and the other follows the ratio. If the limit were 1000,
    // 4000 x 2000 would give 1000 x 500 and 2000 x 4000 would give 500 x 1000; 1000 x 800 would
    // keep its bytes, since a side equal to the limit is not above it.
    if (width > height)
        return width > limit ? std::optional(QSizeF(limit, limit / (width / height))) : std::nullopt;
    return height > limit ? std::optional(QSizeF(limit / (height / width), limit)) : std::nullopt;
}

// What a new attachment stores: its kind, thumbnail and object.
struct NewContent {
    // The default describes a plain file; contentFor changes it once an image has been decoded.
    Attachment::ObjectKind kind = Attachment::FileObject;
    QByteArray thumbnail;
    QByteArray object;
    QString extension;      // of the stored object's format, for image data
};

// An image becomes a JPEG thumbnail and, above the size limit, a JPEG object;
// anything else (an image that does not decode too) is a file with the icon
// of iconPath as thumbnail and its own bytes as object.
NewContent contentFor(const QByteArray &bytes, bool mayBeImage, const QString &iconPath)
{
    NewContent content;
    // Set before the decision, so that both the early return for files and an image within the
    // size limit keep the original bytes.
    content.object = bytes;
    QByteArray format;
    // Bytes that may not be an image are not decoded at all, so a picture under a name not taken
    // for an image is stored as a file.
    const QImage image = mayBeImage ? decodedImage(bytes, &format) : QImage();
    if (image.isNull()) {
        content.thumbnail = ImageHelpers::thumbnailFromFile(iconPath);
        return content;
    }
    content.kind = Attachment::ImageObject;
    content.thumbnail = jpegOf(ImageHelpers::thumbnailImageWithSize(image, thumbnailTarget(image)));
    // Qt's format name serves as the extension, except that "jpeg" becomes "jpg"; a PNG gives
    // "png".
    content.extension = format == "jpeg" ? QStringLiteral("jpg") : QString::fromLatin1(format);
    if (const std::optional<QSizeF> target = objectTarget(image)) {
        content.object = jpegOf(ImageHelpers::thumbnailImageWithSize(image, *target));
        // The extension has to match the stored bytes, which are JPEG from here on: a PNG above
        // the limit changes from "png" to "jpg", while a small one keeps "png".
        content.extension = QStringLiteral("jpg");
    }
    return content;
}

// Inserts the attachment and stores its thumbnail and object, all in one transaction.
std::shared_ptr<Attachment> insertWithContent(const std::shared_ptr<Attachment> &attachment,
                                              const NewContent &content, Story &currentStory,
                                              ChangeContext &context, QString *errorMessage)
{
    if (!currentStory.connection()) {
        setError(errorMessage, QStringLiteral("no open project to store the attachment in"));
        return nullptr;
    }
    // fitsInFile finds the size limit through owner() and lets everything pass without one, so the
    // owner is set before any content is saved.
    attachment->setOwner(&currentStory);
    // Checked before the transaction begins, so an object that is too large is refused before any
    // row is inserted.
    const QString tooLarge = sizeError(currentStory, content.object.size());
    if (!tooLarge.isEmpty()) {
        setError(errorMessage, tooLarge);
        return nullptr;
    }
    attachment->setObjectType(content.kind);
    attachment->setTitle(localizedString(content.kind == Attachment::ImageObject
                                             ? QStringLiteral("NEWATTACHEDIMAGE")
                                             : QStringLiteral("NEWATTACHEDFILE")));
    ChangeTransaction transaction(*currentStory.connection(), context);
    // The order matters: the row must exist before its thumbnail and object are written to it. The
    // first step that fails ends the chain, so commit() is not reached and nullptr is returned.
    if (transaction.isActive() && attachment->insertIntoDatabase(currentStory, true, context)
        && attachment->saveThumbnail(content.thumbnail, context, errorMessage)
        && attachment->saveObjectFromData(content.object, context, errorMessage)
        && transaction.commit())
        return attachment;
    // Several steps, such as the insert and the commit, set no text of their own. A more exact
    // message from saveThumbnail or saveObjectFromData is kept, and so is any text the caller left
    // in the string, so pass an empty one.
    if (errorMessage && errorMessage->isEmpty())
        *errorMessage = QStringLiteral("The attachment could not be stored.");
    return nullptr;
}

// The two stories have different parts: thisStory gives the key of the story the attachment
// belongs to, while currentStory is where the last used attachment type is looked up and, in
// insertWithContent, where the row is written.
std::shared_ptr<Attachment> newAttachment(const QPointF &location, Story &currentStory,
                                          Story &thisStory)
{
    auto attachment = std::make_shared<Attachment>();
    attachment->setStoryUUID(thisStory.storyUUID());
    attachment->setAttachmentTypeUUID(AttachmentType::getLastAttachmentTypeUUID(currentStory));
    // The location is stored without scaling, so the caller must give it in the unit of
    // PercentageLeft and PercentageTop, not in pixels.
    attachment->setPercentageLeft(float(location.x()));
    attachment->setPercentageTop(float(location.y()));
    attachment->setWidth(Attachment::kTileWidth);
    attachment->setHeight(Attachment::kTileHeight);
    return attachment;
}

// A file name for a copy: the last component of FileName (backslashes read as
// separators) without characters that names cannot hold, control characters
// or leading dots; the key when nothing is left.
QString cleanedFileName(const QString &fileName, const QString &uuid)
{
    QString name = fileName;
    name.replace(u'\\', u'/');
    // The last component is cut out before illegal characters are stripped; stripping separators
    // first would run the folder names into the file name. "C:\docs\..plan.pdf" gives "..plan.pdf"
    // here and "plan.pdf" once the leading dots are gone.
    name = TextHelpers::stringByStrippingIllegalFileNameCharacters(name.section(u'/', -1));
    name.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
    name = name.trimmed();
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    // A name of dots alone, such as "..", is used up by the loop above and ends here.
    if (name.isEmpty())
        name = uuid;
    return name.left(120);
}

// "name.ext", else "name (2).ext", "name (3).ext"...: a name no file in the folder has.
QString unusedPath(const QDir &folder, const QString &name)
{
    const QFileInfo info(name);
    // Only the last suffix is kept apart: "archive.tar.gz" splits into "archive.tar" and ".gz", so
    // the second copy is "archive.tar (2).gz". A name like ".profile" has no base name, so the
    // whole name is the base and no suffix is added.
    const QString base = info.completeBaseName().isEmpty() ? name : info.completeBaseName();
    const QString suffix = info.completeBaseName().isEmpty() || info.suffix().isEmpty()
                               ? QString()
                               : u'.' + info.suffix();
    QString candidate = folder.filePath(name);
    // Counting starts at 2 because the plain name is the first copy.
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = folder.filePath(QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix));
    return candidate;
}

} // namespace

std::optional<QByteArray> Attachment::getFullImage() const
{
    // For a FileObject these are the bytes of the stored file, not a picture, whatever the
    // method's name suggests.
    return readAttachmentObject();
}

std::optional<QByteArray> Attachment::getThumbnail() const
{
    return readThumbnail();
}

bool Attachment::saveAttachedObjectToFile(const QString &path) const
{
    const std::optional<QByteArray> bytes = getFullImage();
    // The optional tests whether there is data, not its length, so an empty byte array is still
    // written out as an empty file. False means either no data or a failed write.
    return bytes && writeWholeFile(path, *bytes);
}

bool Attachment::getThumbnailToFile(const QString &path) const
{
    const std::optional<QByteArray> bytes = getThumbnail();
    return bytes && writeWholeFile(path, *bytes);
}

bool Attachment::saveObjectFromFile(const QString &path, ChangeContext &context,
                                    QString *errorMessage)
{
    // Takes over the bytes as they are: unlike the create functions this does not go through
    // contentFor, so it neither scales an image nor makes a new thumbnail or kind.
    QByteArray bytes;
    return readWholeFile(path, bytes, errorMessage)
           && saveObjectFromData(bytes, context, errorMessage);
}

bool Attachment::saveObjectFromData(const QByteArray &data, ChangeContext &context,
                                    QString *errorMessage)
{
    // Only the size check fills errorMessage. When writeAttachmentObject fails the result is false
    // and the string is left as it was, so callers need a text of their own for that case.
    return fitsInFile(data, errorMessage) && writeAttachmentObject(data, context);
}

bool Attachment::saveThumbnail(const QByteArray &data, ChangeContext &context,
                               QString *errorMessage)
{
    return fitsInFile(data, errorMessage) && writeThumbnail(data, context);
}

bool Attachment::fitsInFile(const QByteArray &data, QString *errorMessage) const
{
    // A record without an owner has no connection to ask for a limit, so its data passes.
    const QString tooLarge = owner() ? sizeError(*owner(), data.size()) : QString();
    if (tooLarge.isEmpty())
        return true;
    setError(errorMessage, tooLarge);
    return false;
}

QString Attachment::writeCopyForOpening(QString *errorMessage) const
{
    const std::optional<QByteArray> bytes = getFullImage();
    if (!bytes) {
        setError(errorMessage, QStringLiteral("no attachment %1 to write out").arg(uuid()));
        return QString();
    }
    const QString folderPath =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/attachments");
    QDir folder(folderPath);
    // mkpath(".") creates the folder with its missing parents and also succeeds when it exists.
    // The permissions are set on each call, so a folder left from before is narrowed to the owner
    // too.
    if (!folder.mkpath(QStringLiteral("."))
        || !QFile::setPermissions(folderPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                  | QFileDevice::ExeOwner)) {
        setError(errorMessage, QStringLiteral("could not make the folder %1").arg(folderPath));
        return QString();
    }
    // Each call makes a new file under an unused name, so a copy that is still open in another
    // program is not overwritten. Nothing here removes the copies or takes changes in them back
    // into the project.
    const QString path = unusedPath(folder, cleanedFileName(fileName(), uuid()));
    QSaveFile file(path);
    // The permissions are set before the first byte is written, so the content does not lie in the
    // folder under wider rights in the meantime.
    if (!file.open(QIODevice::WriteOnly)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(*bytes) != bytes->size() || !file.commit()) {
        setError(errorMessage, QStringLiteral("could not write %1: %2").arg(path, file.errorString()));
        return QString();
    }
    return path;
}

int Attachment::sortAttachmentsByNormalLayoutBoardPosition(const Attachment &other) const
{
    // Top decides before left, giving reading order: a tile at top 10, left 50 comes before one at
    // top 20, left 5. Two tiles at the same place answer 1 whichever is asked, so 0 is not a
    // result to wait for.
    if (percentageTop() != other.percentageTop())
        return percentageTop() < other.percentageTop() ? -1 : 1;
    return percentageLeft() < other.percentageLeft() ? -1 : 1;
}

int Attachment::sortAttachmentsByFixedLayoutSortOrder(const Attachment &other) const
{
    return fixedLayoutSortOrder() < other.fixedLayoutSortOrder() ? -1 : 1;
}

int Attachment::sortAttachmentsByTypeTitle(const Attachment &other) const
{
    // A missing or unknown type counts as 0. Both types are looked up through this record's owner,
    // so the two attachments are expected to come from the same project.
    const qint64 mine = AnnotationSearch::typeSortOrder<AttachmentType>(owner(), attachmentTypeUUID());
    const qint64 theirs =
        AnnotationSearch::typeSortOrder<AttachmentType>(owner(), other.attachmentTypeUUID());
    if (mine != theirs)
        return mine < theirs ? -1 : 1;
    // Reached when the types have the same SortOrder, which includes two different types that
    // share a number.
    return MasterOrdering::compareTitles(title(), other.title());
}

std::shared_ptr<Attachment> Attachment::createAttachmentFromFileAtLocationCurrentStoryThisStory(
    const QString &path, const QPointF &location, Story &currentStory, Story &thisStory,
    ChangeContext &context, QString *errorMessage)
{
    QByteArray bytes;
    // The file is read in full before a record is made, so an unreadable path leaves the project
    // untouched.
    if (!readWholeFile(path, bytes, errorMessage))
        return nullptr;
    const bool namedAsImage = ImageHelpers::isImageFilePath(path);
    // An image file that does not decode is shown with the icon of a file of no known kind.
    const NewContent content =
        contentFor(bytes, namedAsImage, namedAsImage ? QStringLiteral("file") : path);
    const std::shared_ptr<Attachment> attachment = newAttachment(location, currentStory, thisStory);
    // The whole path is stored, not just the name; cleanedFileName later takes the last component
    // when a copy is written out.
    attachment->setFileName(path);
    attachment->setDescription(path);
    return insertWithContent(attachment, content, currentStory, context, errorMessage);
}

std::shared_ptr<Attachment> Attachment::createAttachmentFromTIFFAtLocationCurrentStoryThisStory(
    const QByteArray &data, const QPointF &location, Story &currentStory, Story &thisStory,
    ChangeContext &context, QString *errorMessage)
{
    // The bytes need not be TIFF: any format Qt can decode becomes an image, and data that does
    // not decode is stored as a file with the general icon.
    const NewContent content = contentFor(data, true, QStringLiteral("file"));
    const std::shared_ptr<Attachment> attachment = newAttachment(location, currentStory, thisStory);
    const QString name = TextHelpers::stringWithUUID();
    // There is no source path, so a fresh key serves as the name, with the extension of the stored
    // bytes. Data that did not decode has no extension and keeps the bare key.
    attachment->setFileName(content.extension.isEmpty() ? name : name + u'.' + content.extension);
    return insertWithContent(attachment, content, currentStory, context, errorMessage);
}

namespace {

// The live attachments behind live links marked primary.
const QString kPrimaryImageLinks = QStringLiteral(
    " FROM tblAttachment JOIN tblEntityAttachment ON "
    "tblEntityAttachment.AttachmentUUID = tblAttachment.AttachmentUUID WHERE "
    "tblEntityAttachment.PrimaryImageFlag = 1 AND "
    "tblEntityAttachment.DeletedFlag = 0 AND tblAttachment.DeletedFlag = 0");

// Answers an empty key when there is no connection, no entity key, no match or no readable row, so
// callers cannot tell a failure from an entity without a picture.
QString primaryImageKey(Story &story, const QString &entityUUID, std::optional<qint64> entityType)
{
    if (!story.connection() || entityUUID.isEmpty())
        return QString();
    QString sql = QStringLiteral("SELECT tblAttachment.AttachmentUUID") + kPrimaryImageLinks
                  + QStringLiteral(" AND tblEntityAttachment.EntityUUID = ?");
    SqlValues values{entityUUID};
    // The condition and its value are both added last, which keeps the values in step with the
    // placeholders. Without a type, a primary link of any entity type with this key matches.
    if (entityType) {
        sql += QStringLiteral(" AND tblEntityAttachment.EntityType = ?");
        values.push_back(*entityType);
    }
    // The first row decides when a caller left two links marked. The project's
    // prepared statement serves every full view and card that shows a picture.
    return RecordQueries::textValue(story, sql + QStringLiteral(" LIMIT 1"), values)
        .value_or(QString());
}

} // namespace

std::optional<QByteArray> Attachment::getPrimaryImageForEntityUUIDOfEntityType(
    Story &story, const QString &entityUUID, qint64 entityType)
{
    return primaryImageOfEntity(story, entityUUID, entityType).bytes;
}

Attachment::PrimaryImage Attachment::primaryImageOfEntity(Story &story, const QString &entityUUID,
                                                          qint64 entityType)
{
    PrimaryImage image;
    const QString key = primaryImageKey(story, entityUUID, entityType);
    if (key.isEmpty())
        return image;
    Attachment attachment;
    if (attachment.loadForUUID(story, key) != LoadResult::Found)
        return image;
    // Set once the record has loaded, before its bytes are read. A result with a key but no bytes
    // thus means an attachment whose data is absent or whose kind is unknown; an empty key means
    // no attachment was loaded.
    image.attachmentUUID = key;
    switch (attachment.objectType()) {
    case ImageObject:
        image.bytes = attachment.getFullImage();
        break;
    case FileObject:
        // The object of a file is its raw content, which cannot be shown as a picture, so the
        // thumbnail stands in for it.
        image.bytes = attachment.getThumbnail();
        break;
    default:
        break;
    }
    return image;
}

std::optional<QSet<QString>> Attachment::entitiesWithPrimaryImage(Story &story,
                                                                 qint64 entityType)
{
    if (!story.connection())
        return std::nullopt;
    // The project's prepared statement serves every read.
    static const QString sql = QStringLiteral("SELECT DISTINCT tblEntityAttachment.EntityUUID")
                               + kPrimaryImageLinks
                               + QStringLiteral(" AND tblEntityAttachment.EntityType = ?");
    QSet<QString> entities;
    const bool read = RecordQueries::forEachRow(story, sql, {entityType}, [&](const Statement &row) {
        entities.insert(row.columnText(0));
    });
    // A failed read must not look like an empty set, which says that no entity of this type has a
    // primary image.
    if (!read)
        return std::nullopt;                // logged
    return entities;
}

std::optional<QSet<Attachment::EntityKey>> Attachment::entitiesWithPrimaryImageAmong(
    Story &story, const QList<EntityKey> &entities)
{
    if (!story.connection())
        return std::nullopt;
    // Keys go in fixed shares, the rest of the last one padded with the empty
    // key, so that one prepared statement of the project serves every read.
    constexpr int kKeysPerQuery = 32;
    // Starts with one placeholder and adds 31, so the list has kKeysPerQuery of them. The values
    // built for each query must have the same count.
    static const QString sql = [] {
        QString parameters = QStringLiteral("?");
        for (int i = 1; i < kKeysPerQuery; ++i)
            parameters += QStringLiteral(",?");
        return QStringLiteral("SELECT DISTINCT tblEntityAttachment.EntityType, "
                              "tblEntityAttachment.EntityUUID")
               + kPrimaryImageLinks + QStringLiteral(" AND tblEntityAttachment.EntityUUID IN (")
               + parameters + u')';
    }();
    // Being a set, this gives a repeated entity one place in the queries, and it is later used to
    // test each row's type and key together.
    QSet<EntityKey> asked;
    for (const EntityKey &entity : entities) {
        if (!entity.second.isEmpty())       // the empty key names no entity
            asked.insert(entity);
    }
    const QList<EntityKey> keys(asked.begin(), asked.end());
    QSet<EntityKey> found;
    // 70 distinct entities take three queries: keys 0 to 31, 32 to 63, and 64 to 69 with 26 places
    // of padding. With no entities the loop does not run and the result is an empty set, not
    // std::nullopt.
    for (qsizetype first = 0; first < keys.size(); first += kKeysPerQuery) {
        // Built anew for each share, so that a short last share holds padding and not keys of the
        // share before it.
        SqlValues values(kKeysPerQuery, QString());
        for (qsizetype i = first; i < std::min(first + kKeysPerQuery, keys.size()); ++i)
            values[std::size_t(i - first)] = keys[i].second;
        const bool read = RecordQueries::forEachRow(story, sql, values, [&](const Statement &row) {
            // A link of another entity type with the same key is not the one asked about.
            EntityKey key{row.columnInteger(0), row.columnText(1)};
            if (asked.contains(key))
                found.insert(std::move(key));
        });
        // One failed share gives up the whole answer, since a partial set would present entities
        // that were not checked as having no picture.
        if (!read)
            return std::nullopt;            // logged
    }
    return found;
}

std::shared_ptr<Attachment> Attachment::getPrimaryImageAttachmentForEntityUUID(
    Story &story, const QString &entityUUID)
{
    // No entity type is given, so the first primary link of any type with this key decides.
    const QString key = primaryImageKey(story, entityUUID, std::nullopt);
    return key.isEmpty() ? nullptr : records<Attachment>(story).getForUUID(key);
}

bool Attachment::retainAttachmentsForStoryUUIDIntoItems(Story &story, const QString &storyUUID,
                                                        RecordList<Attachment> &items)
{
    return RecordQueries::retainWhere(story, items, Col::StoryUUID, storyUUID);
}

bool Attachment::retainAttachmentsForStoryUUIDForAttachmentTypeUUIDIntoItems(
    Story &story, const QString &storyUUID, const QString &attachmentTypeUUID,
    RecordList<Attachment> &items)
{
    // Columns and values pair up by position, so both lists must keep the same order.
    return RecordQueries::retainLiveWhere<Attachment>(
        story, items, {Col::StoryUUID, Col::AttachmentTypeUUID}, {storyUUID, attachmentTypeUUID});
}

bool Attachment::retainAttachmentsForStoryUUIDNotLinkedToEntityUUIDIntoItems(
    Story &story, const QString &storyUUID, const QString &entityUUID,
    RecordList<Attachment> &items)
{
    // Built as a text of its own because %t and the numbered marks stand for EntityAttachment's
    // table and columns here and for Attachment's in the outer query. Only live links count, so an
    // attachment whose link was deleted is offered again.
    const QString linked = RecordQueries::queryText<EntityAttachment>(
        "SELECT %1 FROM %t WHERE %2 = ? AND %3 = 0", EntityAttachment::Col::AttachmentUUID,
        EntityAttachment::Col::EntityUUID, EntityAttachment::Col::DeletedFlag);
    return records<Attachment>(story).retainFromQuery(
        items,
        RecordQueries::queryText<Attachment>(
            "SELECT %1 FROM %t WHERE %2 = ? AND %3 = 0 AND %1 NOT IN (", Col::AttachmentUUID,
            Col::StoryUUID, Col::DeletedFlag)
            + linked + u')',
        {storyUUID, entityUUID});
}

qint64 Attachment::maxFixedLayoutSortOrderForAttachmentTypeUUIDInStoryUUID(
    Story &story, const QString &attachmentTypeUUID, const QString &storyUUID)
{
    if (!story.connection())
        return 0;
    // The order runs separately for each type within a story. Deleted attachments do not count:
    // live ones up to 4 and a deleted one at 9 give 4.
    return SqliteQueryFunctions::integerScalarFromQuery(
        QStringLiteral("SELECT MAX(FixedLayoutSortOrder) FROM tblAttachment WHERE "
                       "AttachmentTypeUUID = ? AND StoryUUID = ? AND DeletedFlag = 0"),
        {attachmentTypeUUID, storyUUID}, *story.connection());
}

bool Attachment::deleteAttachment(Story &story, const QString &uuid, const QString &deleteGroupUUID,
                                  ChangeContext &context)
{
    if (uuid.isEmpty() || !story.connection()) {
        logLine("Error: %s", "no key of the attachment to delete");
        return false;
    }
    // The attachment and its links go in one transaction, so that no live link is left pointing at
    // a deleted attachment. Both carry the same deleteGroupUUID, which marks them as parts of one
    // deletion.
    ChangeTransaction transaction(*story.connection(), context);
    return transaction.isActive()
           && RecordDeletion::deleteWhere<Attachment>(story, Attachment::Col::AttachmentUUID, uuid,
                                                      deleteGroupUUID, context)
           && RecordDeletion::deleteWhere<EntityAttachment>(story, EntityAttachment::Col::AttachmentUUID,
                                                            uuid, deleteGroupUUID, context)
           && transaction.commit();
}

SearchResults Attachment::searchAttachmentsWithCriteria(Story &story, const QString &criteria, int,
                                                        bool, Story &searched, bool *ok)
{
    enum { TitleField = 86, DescriptionField = 87 };
    SearchResults results;
    bool read = true;
    // Filled by hand and not by ownerScope, because attachments carry their StoryUUID themselves
    // and need no join to an owner. valid stays false, which does no harm as searchKeys does not
    // read it. With a single table the column names need no prefix.
    AnnotationSearch::OwnerScope scope;
    scope.conditions = QStringLiteral("StoryUUID = ? AND ");
    scope.values = {searched.storyUUID()};
    scope.suffix = QStringLiteral(" AND DeletedFlag = 0");
    // Shared by both passes, so an attachment that matches in title and description is one hit,
    // reported under the title because that pass runs first.
    QSet<QString> found;
    for (const auto &[column, field] : {std::pair(QStringLiteral("Title"), int(TitleField)),
                                        std::pair(QStringLiteral("Description"), int(DescriptionField))}) {
        bool pass = true;
        for (const QString &key :
             AnnotationSearch::searchKeys(story, staticTableInfo().name(), staticTableInfo().keyColumn(),
                                          scope, column, criteria, &pass)) {
            if (found.contains(key))
                continue;
            // Noted before the record is loaded, so a row that cannot be read in the title pass is
            // not tried again in the description pass.
            found.insert(key);
            auto attachment = records<Attachment>(story).getForUUID(key);
            if (!attachment) {
                read = false;           // the row could not be read: logged by the load
                continue;
            }
            // The attachment is itself the record to open, so it is the main object and there is
            // no sub-object.
            results.push_back({&searched, field, std::move(attachment), nullptr});
        }
        // One failed pass keeps the result false even if the next succeeds; the hits of both are
        // still returned.
        read = read && pass;
    }
    if (ok)
        *ok = read;
    return results;
}
