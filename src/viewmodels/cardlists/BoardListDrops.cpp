#include "BoardListDrops.h"

#include "viewmodels/cardlists/CardListDrag.h"

#include "platform/StringTable.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardSequence.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"

namespace BoardListDrops {

namespace {

bool isEntity(const QString &kind)
{
    return kind == QLatin1String("BoardEntity");
}

bool isSequence(const QString &kind)
{
    return kind == QLatin1String("BoardSequence");
}

// Sets the flag of the live record and saves it; answers whether it moved,
// none when the save failed.
template <class T>
std::optional<bool> moveRecord(UndoableEdit &edit, const QString &uuid, qint64 flag)
{
    Retained<T> record = records<T>(edit.project()).retainForUUID(uuid);
    if (!record || record->onBoardFlag() == flag)
        return false;
    record->setOnBoardFlag(flag);
    if (!record->save(edit.context()))
        return std::nullopt;
    return true;
}

} // namespace

std::optional<int> onBoardFlag(Story &project, const QString &kind, const QString &uuid)
{
    if (isEntity(kind)) {
        Retained<BoardEntity> entity = records<BoardEntity>(project).retainForUUID(uuid);
        return entity ? std::optional<int>(int(entity->onBoardFlag())) : std::nullopt;
    }
    if (isSequence(kind)) {
        Retained<BoardSequence> sequence = records<BoardSequence>(project).retainForUUID(uuid);
        return sequence ? std::optional<int>(int(sequence->onBoardFlag())) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::vector<Moved>> insert(ProjectSession &session, const QStringList &strings,
                                         Target target)
{
    const qint64 flag = target == Target::HoldingArea ? 2 : 1;
    // Into the holding area and out of it into the board list: one step
    // under the holding area's title either way.
    UndoableEdit edit(session, localizedString(QStringLiteral("MOVETOBLOTBOX")));
    if (!edit.isActive())
        return std::nullopt;
    std::vector<Moved> moved;
    for (const QString &text : strings) {
        const std::optional<CardListDrag::ObjectString> object = CardListDrag::parse(text);
        if (!object)
            continue;
        std::optional<bool> done = false;
        if (isEntity(object->kind))
            done = moveRecord<BoardEntity>(edit, object->uuid, flag);
        else if (isSequence(object->kind))
            done = moveRecord<BoardSequence>(edit, object->uuid, flag);
        if (!done)
            return std::nullopt;            // rolled back: nothing kept or registered
        if (!*done)
            continue;
        moved.push_back({object->kind, object->uuid});
    }
    if (!edit.commit())
        return std::nullopt;
    return moved;
}

} // namespace BoardListDrops
