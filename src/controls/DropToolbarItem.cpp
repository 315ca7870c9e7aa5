#include "DropToolbarItem.h"

#include <QDragEnterEvent>
#include <QDropEvent>

#include <array>

namespace {

struct KindOperation {
    const char *kind;
    int operation;
};

constexpr std::array<KindOperation, 28> kKinds{{
    {"Character", DropDecision::Move},
    {"SceneLocation", DropDecision::Move},
    {"Thing", DropDecision::Move},
    {"Relationship", DropDecision::Move},
    {"Setup", DropDecision::Move},
    {"Payoff", DropDecision::Move},
    {"EntityNote", DropDecision::Move},
    {"EntityAttachment", DropDecision::Move},
    {"EntityFact", DropDecision::Move},
    {"EntityTracking", DropDecision::Move},
    {"RelationshipMember", DropDecision::Move},
    {"RelationshipMemberConflict", DropDecision::Move},
    {"SetupEntity", DropDecision::Move},
    {"PayoffEntity", DropDecision::Move},
    {"BoardEntity", DropDecision::Move},
    {"BoardLabel", DropDecision::Move},
    {"BoardSequence", DropDecision::Move},
    {"BoardEntitySetup", DropDecision::Move},
    {"BoardEntityPayoff", DropDecision::Move},
    {"SceneCardCharacter", DropDecision::Move},
    {"SceneCardThing", DropDecision::Move},
    {"SceneCardRelationship", DropDecision::Move},
    {"StoryGroupStory", DropDecision::Move},
    {"DeleteRelationshipEntityOfType", DropDecision::Move},
    {"DeleteSetupEntityOfType", DropDecision::Move},
    {"DeletePayoffEntityOfType", DropDecision::Move},
    {"Attachment", DropDecision::Link},
    {"Note", DropDecision::Link},
}};

// Object strings only, judged by their kind.
class KindValidator final : public DropDecision::Validator
{
public:
    std::optional<int> objectString(const QString &string, bool) override
    {
        return DropToolbarItem::validDroppedItem(string);
    }
};

constexpr unsigned kTypes = DragPayload::StringType | DragPayload::ObjectStringsOnly;

} // namespace

DropToolbarItem::DropToolbarItem(QWidget *parent)
    : QToolButton(parent)
{
    setAcceptDrops(true);
}

int DropToolbarItem::validDroppedItem(const QString &string)
{
    const QString kind = string.section(QLatin1Char(':'), 0, 0);
    for (const KindOperation &k : kKinds) {
        if (kind == QLatin1String(k.kind))
            return k.operation;
    }
    return DropDecision::None;
}

void DropToolbarItem::setImageScaledToFill(bool fill)
{
    if (fill == m_imageScaledToFill)
        return;
    m_imageScaledToFill = fill;
    if (fill) {
        m_restingIconSize = iconSize();
        setIconSize(size());
    } else {
        setIconSize(m_restingIconSize);
    }
}

void DropToolbarItem::dragEnterEvent(QDragEnterEvent *event)
{
    if (!m_shouldAllowDrop) {
        event->ignore();
        return;
    }
    setImageScaledToFill(true);
    KindValidator validator;
    m_dropTarget.enter(event, kTypes, validator, nullptr);
}

void DropToolbarItem::dragMoveEvent(QDragMoveEvent *event)
{
    m_dropTarget.move(event);
}

void DropToolbarItem::dragLeaveEvent(QDragLeaveEvent *event)
{
    setImageScaledToFill(false);
    m_dropTarget.leave();
    QToolButton::dragLeaveEvent(event);
}

void DropToolbarItem::dropEvent(QDropEvent *event)
{
    setImageScaledToFill(false);
    KindValidator validator;
    const auto deliveries = m_dropTarget.drop(event, kTypes, validator);
    if (!m_delegate)
        return;
    for (const DropDecision::Delivery &item : deliveries)
        m_delegate->dropToolbarItemReceivedDroppedString(this, item.value);
}
