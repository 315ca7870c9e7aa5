#pragma once

#include "core/ChangeContext.h"
#include "core/ProjectRecordBases.h"
#include "core/RecordAccessor.h"
#include "records/ColumnUpdate.h"
#include "records/SearchResultObject.h"

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QSet>

#include <optional>

class Story;

// A row of tblAttachment: a file or an image kept inside the project file, as
// a tile of the general notes board. The stored object (the file's bytes or a
// re-encoded image) and its thumbnail are BLOB columns that the record never
// holds: they are read and written by the BLOB operations below, each against
// the database at once.
class Attachment final : public ColumnUpdatable<AttachmentRecord>
{
public:
    enum ObjectKind : qint64 { ImageObject = 1, FileObject = 2 };
    static constexpr qint64 kTileWidth = 311;
    static constexpr qint64 kTileHeight = 148;
    // Thumbnails of images are at most this wide; stored images at most this
    // long on their longer side.
    static constexpr int kThumbnailWidthLimit = 400;
    static constexpr int kObjectSideLimit = 1024;

    // The stored object's or thumbnail's bytes; std::nullopt when no row has
    // the key, empty data when the column is NULL.
    std::optional<QByteArray> getFullImage() const;
    std::optional<QByteArray> getThumbnail() const;
    // Writes the object's (thumbnail's) bytes to the path, replacing a file
    // there only once the whole copy is written. False when no row has the key
    // or the file cannot be written.
    bool saveAttachedObjectToFile(const QString &path) const;
    bool getThumbnailToFile(const QString &path) const;
    // Store bytes as the object (thumbnail); a null QByteArray stores NULL. In
    // a published project each logs a "B" change of its column. False, with the
    // old bytes kept, when the file cannot be read, the bytes are too large for
    // the project file (errorMessage tells so) or no row has the key.
    // The bytes go through the generated blob writers.
    bool saveObjectFromFile(const QString &path, ChangeContext &context,
                            QString *errorMessage = nullptr);
    bool saveObjectFromData(const QByteArray &data, ChangeContext &context,
                            QString *errorMessage = nullptr);
    bool saveThumbnail(const QByteArray &data, ChangeContext &context,
                       QString *errorMessage = nullptr);

    // Writes the object out to open it with the desktop's application: into a
    // folder of the application's own cache, under the last component of
    // FileName cleaned of path separators and characters that file names
    // cannot hold, never over an existing file, readable and writable by the
    // user only and never executable. Answers the path; "" (errorMessage set)
    // when it could not be written. Running or opening the file is the
    // caller's affair.
    QString writeCopyForOpening(QString *errorMessage = nullptr) const;

    // Top, then left, ascending; never 0 (equal positions answer 1).
    int sortAttachmentsByNormalLayoutBoardPosition(const Attachment &other) const;
    // FixedLayoutSortOrder ascending; never 0.
    int sortAttachmentsByFixedLayoutSortOrder(const Attachment &other) const;
    // The SortOrder of the attachment types, then the titles ignoring case.
    int sortAttachmentsByTypeTitle(const Attachment &other) const;

    // Makes an attachment of thisStory from a file, through currentStory (the
    // project object): tile at location (fractions of the notes board),
    // FileName and Description the path, the project's last attachment type.
    // A file that decodes as an image is an image ("NEWATTACHEDIMAGE"): a JPEG
    // thumbnail at most 400 wide and, as object, the file's bytes, or a JPEG at
    // most 1024 long when it is larger. Any other file, and an image file that
    // does not decode, is a file ("NEWATTACHEDFILE") with the desktop's icon as
    // thumbnail and its bytes as object. Insert, thumbnail and object are one
    // transaction: nullptr, nothing written and errorMessage set when the file
    // cannot be read, is too large for the project file or a step failed.
    // The record answered is not cached.
    static std::shared_ptr<Attachment> createAttachmentFromFileAtLocationCurrentStoryThisStory(
        const QString &path, const QPointF &location, Story &currentStory, Story &thisStory,
        ChangeContext &context, QString *errorMessage = nullptr);
    // The same for image data dropped or pasted on a view: FileName a new key
    // with the extension of the data's format ("jpg" when it is re-encoded),
    // Description empty. Data that holds no image is kept as a file.
    static std::shared_ptr<Attachment> createAttachmentFromTIFFAtLocationCurrentStoryThisStory(
        const QByteArray &data, const QPointF &location, Story &currentStory, Story &thisStory,
        ChangeContext &context, QString *errorMessage = nullptr);

    // The bytes of the entity's primary image: of the live attachment of a live
    // link of that entity and type marked primary, its object for an image and
    // its thumbnail for a file; std::nullopt when there is none.
    static std::optional<QByteArray> getPrimaryImageForEntityUUIDOfEntityType(
        Story &story, const QString &entityUUID, qint64 entityType);
    // The same bytes with the key of the attachment they are of (empty, and
    // no bytes, when there is none), for the views that tell one picture
    // from another by its attachment.
    struct PrimaryImage {
        QString attachmentUUID;
        std::optional<QByteArray> bytes;
    };
    static PrimaryImage primaryImageOfEntity(Story &story, const QString &entityUUID,
                                             qint64 entityType);
    // The entities of the type that have a primary image, read in one query, so
    // that a board's cards look up only the pictures that exist; std::nullopt
    // (logged) when the read fails.
    static std::optional<QSet<QString>> entitiesWithPrimaryImage(Story &story, qint64 entityType);
    // Of the entities named (entity type and key), those that have a primary
    // image, read a few dozen a query for a list's cards in view, so that only
    // the pictures that exist are looked up; an empty key names none.
    // std::nullopt (logged) when the read fails.
    using EntityKey = std::pair<qint64, QString>;
    static std::optional<QSet<EntityKey>> entitiesWithPrimaryImageAmong(
        Story &story, const QList<EntityKey> &entities);
    // The attachment of the entity's primary image, any entity type; nullptr when none.
    static std::shared_ptr<Attachment> getPrimaryImageAttachmentForEntityUUID(
        Story &story, const QString &entityUUID);

    static bool retainAttachmentsForStoryUUIDIntoItems(Story &story, const QString &storyUUID,
                                                       RecordList<Attachment> &items);
    static bool retainAttachmentsForStoryUUIDForAttachmentTypeUUIDIntoItems(
        Story &story, const QString &storyUUID, const QString &attachmentTypeUUID,
        RecordList<Attachment> &items);
    // The story's live attachments that no live link of the entity points at.
    static bool retainAttachmentsForStoryUUIDNotLinkedToEntityUUIDIntoItems(
        Story &story, const QString &storyUUID, const QString &entityUUID,
        RecordList<Attachment> &items);
    static qint64 maxFixedLayoutSortOrderForAttachmentTypeUUIDInStoryUUID(
        Story &story, const QString &attachmentTypeUUID, const QString &storyUUID);

    // Soft-deletes the live attachment and the live links that point at it
    // under one delete group, in one transaction; the BLOBs stay in the row.
    // False, nothing changed, when a step failed or the key is empty.
    static bool deleteAttachment(Story &story, const QString &uuid, const QString &deleteGroupUUID,
                                 ChangeContext &context);

    // Hits on the Title (code 86), then the Description (87, attachments not
    // found by title) of the searched story's live attachments.
    // *ok: false (logged) when the rows could not be read; the hits read until
    // then are answered.
    static SearchResults searchAttachmentsWithCriteria(Story &story, const QString &criteria,
                                                       int searchMethod, bool matchCase,
                                                       Story &searched, bool *ok = nullptr);

private:
    // False, errorMessage set, when the bytes are larger than the file holds.
    bool fitsInFile(const QByteArray &data, QString *errorMessage) const;
};
