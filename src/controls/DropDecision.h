#pragma once

#include "DragPayload.h"

#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The two-phase drop protocol of every drop target, apart from the widgets: while
// a drag hovers, each item is put to the owner with entering = true; at the drop
// each is put again with entering = false, and the items still accepted are
// delivered while the refused ones are skipped. Answers are drag operations, 0
// meaning refusal.
namespace DropDecision {

enum Operation : int { None = 0, Copy = 1, Link = 2, Move = 16 };

// A drag with more files than this is refused with a message.
constexpr int kMaximumFiles = 5;

// The owner's answers. std::nullopt: the owner does not judge items of this
// kind, which counts as a refusal of the item.
class Validator
{
public:
    virtual ~Validator() = default;
    virtual std::optional<int> objectString(const QString &string, bool entering);
    virtual std::optional<int> textString(const QString &string, bool entering);
    virtual std::optional<int> file(const QString &path, bool entering);
    virtual std::optional<int> image(bool entering);
};

struct Entering {
    int operation = None;
    QStringList acceptedFiles;          // read again at the drop
    QString alertKey;                   // a message for the user when not empty
};

// An existing file that is not a folder and whose extension is not exactly "app".
bool isDroppableFile(const QString &path);

// The operation a hovering drag shows. Files go first, then an image, then the
// strings; the first kind present decides alone. Files: more than
// kMaximumFiles refuse with "MAXIMUMOFFIVEFILES"; otherwise each droppable file
// that the owner accepts is kept, and none kept refuses with
// "NONEOFTHEFILETYPESWEREALLOWED". Strings: object strings go to
// objectString(), plain text to textString(); the drag is accepted when any
// string is, and shows the operation of the last accepted one.
Entering entering(const DragPayload::Contents &contents, Validator &validator);

struct Delivery {
    enum class Kind { File, Image, ObjectString, TextString };
    Kind kind;
    QString value;                      // path or string; empty for the image
    QPointF point;
    bool operator==(const Delivery &) const = default;
};

// What a drop delivers: every item is asked again with entering = false, and
// the accepted ones are delivered in their order, the refused ones left out.
// Files and the image come with the drop point; strings with the origin of the
// dragged image (the drop point less the grab offset).
std::vector<Delivery> dropping(const DragPayload::Contents &contents,
                               const QStringList &acceptedFiles, Validator &validator,
                               const QPointF &dropPoint);

} // namespace DropDecision
