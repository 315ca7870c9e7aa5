#pragma once

#include <QByteArray>
#include <QString>

class ProjectSession;
class Story;
class UndoableEdit;

// What text, files, images and attachment cards dropped onto the card of a
// story-world object, set-up or pay-off write, each drop one undo step: text
// becomes a note of the object, a file or an image a new attachment linked
// to it, an attachment card's drag ("Attachment:<key>[:...]") a link to that
// attachment. A drop on an image card's picture makes the link the object's
// only primary image. The object's last note or attachment type is the new
// record's; an object kind without one refuses the drop with a message.
namespace ObjectCardDrops {

// The object a card stands for: entity type 1 character, 2 location, 3
// thing, 4 relationship, 5 set-up, 6 pay-off, and its key.
struct Target {
    qint64 entityType = 0;
    QString entityUUID;
    bool isValid() const { return entityType >= 1 && entityType <= 6 && !entityUUID.isEmpty(); }
};

// Drag operations: 0 none, 1 copy, 2 link.
inline constexpr int kNone = 0;
inline constexpr int kCopy = 1;
inline constexpr int kLink = 2;

// Plain text: a note on the card, refused on the picture.
int textOperation(bool picture);
// A file: any file on the card; on the picture only a file named as an image.
int fileOperation(const QString &path, bool picture);
// An attachment card's drag: a live attachment not linked to the object yet
// (on the picture, an image); every other string is refused.
int attachmentOperation(Story &project, const Target &target, const QString &string, bool picture);

// What a drop came to: whether a step was filed, and the message for the
// user (title key and text; an empty title tells nothing).
struct Outcome {
    bool written = false;
    QString titleKey;
    QString message;
};

Outcome addNote(ProjectSession &session, const Target &target, const QString &text);
// shown is the story on show, whose attachment the new one is.
Outcome attachFile(ProjectSession &session, Story &shown, const Target &target,
                   const QString &path, bool primary);
Outcome attachImage(ProjectSession &session, Story &shown, const Target &target,
                    const QByteArray &imageData, bool primary);
Outcome linkAttachment(ProjectSession &session, const Target &target, const QString &string,
                       bool primary);

// Inserts a link of the attachment to the entity (any entity type) with its
// last entity attachment type (none when it has none) after the entity's
// other links; primary first clears the entity's other primary images. False
// when a write failed.
bool insertLink(UndoableEdit &edit, qint64 entityType, const QString &entityUUID,
                const QString &attachmentUUID, bool primary);

} // namespace ObjectCardDrops
