/*
 * Puts a drag's contents to the owner's Validator and turns the answers into an operation for the
 * hover and a list of deliveries for the drop. entering() and dropping() both look at files, then
 * the image, then strings, and the first kind present decides without the others being asked.
 * Nothing is remembered between the two calls: the caller has to carry the accepted files from
 * entering() to dropping().
 */
#include "DropDecision.h"

#include "platform/LogSink.h"

#include <QFileInfo>

namespace DropDecision {

std::optional<int> Validator::objectString(const QString &, bool) { return std::nullopt; }
std::optional<int> Validator::textString(const QString &, bool) { return std::nullopt; }
std::optional<int> Validator::file(const QString &, bool) { return std::nullopt; }
std::optional<int> Validator::image(bool) { return std::nullopt; }

bool isDroppableFile(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isDir() && info.suffix() != QLatin1String("app");
}

namespace {

bool accepted(std::optional<int> answer)
{
    // No answer and an answer of None are both a refusal, so value_or folds them together before
    // the test.
    return answer.value_or(None) != None;
}

std::optional<int> askString(Validator &validator, const DragPayload::DraggedString &s,
                             bool entering)
{
    return s.isObject ? validator.objectString(s.text, entering)
                      : validator.textString(s.text, entering);
}

Entering enteringWithFiles(const QStringList &files, Validator &validator)
{
    Entering result;
    // The count is taken before any filtering, so six files are refused whole, without a question
    // to the owner, even if only one of them is droppable.
    if (files.size() > kMaximumFiles) {
        result.alertKey = QStringLiteral("MAXIMUMOFFIVEFILES");
        return result;
    }
    // first() needs a list that is not empty, which entering() checks before it calls this
    // function.
    logLine("file name = %s", files.first().toUtf8().constData());
    for (const QString &path : files) {
        // The file test comes first, so the owner is not asked about folders or missing paths.
        if (isDroppableFile(path) && accepted(validator.file(path, true)))
            result.acceptedFiles.append(path);
    }
    if (result.acceptedFiles.isEmpty()) {
        result.alertKey = QStringLiteral("NONEOFTHEFILETYPESWEREALLOWED");
        return result;
    }
    // Files show Copy whichever operation the owner answered; its answer only decides whether a
    // path is kept.
    result.operation = Copy;
    return result;
}

} // namespace

Entering entering(const DragPayload::Contents &contents, Validator &validator)
{
    if (!contents.files.isEmpty())
        return enteringWithFiles(contents.files, validator);
    Entering result;
    if (contents.hasImage) {
        result.operation = validator.image(true).value_or(None);
        return result;
    }
    for (const DragPayload::DraggedString &s : contents.strings) {
        const std::optional<int> answer = askString(validator, s, true);
        // A refusal does not reset the operation: the answers Move, None, Copy show Copy, and
        // Move, None show Move.
        if (accepted(answer))
            result.operation = *answer;
    }
    return result;
}

std::vector<Delivery> dropping(const DragPayload::Contents &contents,
                               const QStringList &acceptedFiles, Validator &validator,
                               const QPointF &dropPoint)
{
    std::vector<Delivery> deliveries;
    if (!contents.files.isEmpty()) {
        // Goes through the paths kept while hovering, not contents.files, so a file refused then
        // is not asked about again.
        for (const QString &path : acceptedFiles) {
            if (accepted(validator.file(path, false)))
                deliveries.push_back({Delivery::Kind::File, path, dropPoint});
        }
        return deliveries;
    }
    if (contents.hasImage) {
        if (!accepted(validator.image(false)))
            return {};
        return {{Delivery::Kind::Image, QString(), dropPoint}};
    }
    // With a drop at (100, 80) and a hot spot of (10, 5), strings are delivered at (90, 75).
    const QPointF origin = dropPoint - QPointF(contents.hotSpot);
    for (const DragPayload::DraggedString &s : contents.strings) {
        if (!accepted(askString(validator, s, false)))
            continue;
        deliveries.push_back(
            {s.isObject ? Delivery::Kind::ObjectString : Delivery::Kind::TextString, s.text,
             origin});
    }
    return deliveries;
}

} // namespace DropDecision
