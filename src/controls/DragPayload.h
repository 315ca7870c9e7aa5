#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

class QDrag;
class QMimeData;

// Drags between and into the views. The payload strings of our own drags (an
// object string is a record class name, ":" and a UUID, with further
// ":"-separated parts for rows of card lists) travel as text/plain, one per
// line, together with a private type that marks the drag as ours and keeps the
// strings apart and the grab offset inside the dragged image. Text dragged from
// another program is plain text, whatever it holds. Files come as URLs.
namespace DragPayload {

// The kinds of drag a target registers for.
enum Type : unsigned {
    StringType = 1,     // object strings and plain text
    FileNamesType = 2,
    ImageType = 4,      // images (TIFF on the platform the layouts come from)
    // With StringType: only object strings; plain text is left out of the drag.
    ObjectStringsOnly = 8,
};

// The private type of our drags.
inline constexpr const char *kMimeType = "application/x-quillmark-drag-strings";

// The mime data of a drag of strings grabbed at hotSpot inside the drag image.
// The caller owns the result (QDrag takes it).
QMimeData *mimeDataForStrings(const QStringList &strings, const QPoint &hotSpot = {});

// One dragged string: an object string of ours, or plain text (text of another
// program, or a string of ours without ":").
struct DraggedString {
    QString text;
    bool isObject = false;
    bool operator==(const DraggedString &) const = default;
};

// What a drag carries, sorted for the drop targets.
struct Contents {
    QStringList files;                  // local paths of the file URLs, in order
    bool hasImage = false;
    QImage image;
    std::vector<DraggedString> strings;
    QPoint hotSpot;                     // grab offset of our drags; (0, 0) otherwise
    bool isEmpty() const { return files.isEmpty() && !hasImage && strings.empty(); }
};

// Whether the drag was started by one of our views.
bool isOurs(const QMimeData *data);

// Reads a drag. Our strings come from the private type alone; only when it is
// absent is text/plain read, as one plain-text item.
Contents read(const QMimeData *data);

// contents without the kinds that types does not name.
Contents restrictedTo(Contents contents, unsigned types);

// Runs a drag a view started, as QDrag::exec does: the platform's drag loop
// carries it to where the mouse lets go; the action taken. A window test sets
// a loop of its own in place of the platform's, which the offscreen platform
// does not run (none: QDrag::exec).
using DragLoop = std::function<Qt::DropAction(QDrag &drag, Qt::DropActions actions)>;
Qt::DropAction run(QDrag &drag, Qt::DropActions actions);
void setDragLoop(DragLoop loop);

} // namespace DragPayload
