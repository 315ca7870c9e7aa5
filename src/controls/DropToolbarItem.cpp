/*
 * A tool button that takes dragged object strings whose kind is in a fixed table. A KindReceiver
 * links the button to its DropTarget: it answers for the button, enlarges the icon while a drag
 * hovers, and passes accepted strings to the delegate. The button owns the receiver, and the
 * target is its child object.
 */
#include "DropToolbarItem.h"

#include <array>

namespace {

struct KindOperation {
    const char *kind;
    int operation;
};

// Kinds are matched whole and in exact case. The array's size is written out, so a new row needs a
// higher count to compile.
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

// Object strings only, judged by their kind. The button registers for strings
// at once and refuses drags while drops are not allowed.
class KindReceiver final : public DropReceiver
{
public:
    explicit KindReceiver(DropToolbarItem *button)
        : m_button(button)
    {
    }
    bool allowsDrop() override { return m_button->shouldAllowDrop(); }
    unsigned draggedTypes() override
    {
        return DragPayload::StringType | DragPayload::ObjectStringsOnly;
    }
    // Replaces the inherited version, which gives 0 while drops are not allowed.
    // setShouldAllowDrop() does not register again, so the button stays registered and
    // allowsDrop() is asked at each drag enter instead.
    unsigned registeredTypes() override { return draggedTypes(); }
    // The same answer in both phases. Plain text, files and images keep the Validator's default of
    // no answer and so are refused.
    std::optional<int> objectString(const QString &string, bool) override
    {
        return DropToolbarItem::validDroppedItem(string);
    }
    void dragStarted() override { m_button->setImageScaledToFill(true); }
    void dragExited() override { m_button->setImageScaledToFill(false); }
    void dropStarted() override
    {
        // A drop is not followed by a drag leave, so the icon is put back here as well as in
        // dragExited().
        m_button->setImageScaledToFill(false);
        DropToolbarItem::endDragFrame(m_button);
    }
    void received(const DropDecision::Delivery &item, const QImage &) override
    {
        if (m_button->delegate())
            m_button->delegate()->dropToolbarItemReceivedDroppedString(m_button, item.value);
    }

private:
    DropToolbarItem *m_button;
};

} // namespace

// The receiver is declared before the target in the class and so is built first, which makes the
// pointer passed to the target valid.
DropToolbarItem::DropToolbarItem(QWidget *parent)
    : QToolButton(parent)
    , m_dropReceiver(std::make_unique<KindReceiver>(this))
    , m_dropTarget(new DropTarget(this, m_dropReceiver.get(), false))
{
    m_dropTarget->registerForDraggedTypes();
}

int DropToolbarItem::validDroppedItem(const QString &string)
{
    // "Note:12:3" gives "Note", which is a link; "note:12" matches no row. A string without a
    // colon is compared whole.
    const QString kind = string.section(QLatin1Char(':'), 0, 0);
    for (const KindOperation &k : kKinds) {
        if (kind == QLatin1String(k.kind))
            return k.operation;
    }
    return DropDecision::None;
}

void DropToolbarItem::endDragFrame(QWidget *widget)
{
    // Without the mark there is nothing to end, and a repaint is spared.
    if (!widget || !widget->testAttribute(Qt::WA_UnderMouse))
        return;
    widget->setAttribute(Qt::WA_UnderMouse, false);
    widget->update();
}

void DropToolbarItem::setImageScaledToFill(bool fill)
{
    // A second call with true would save the enlarged size as the resting one: with a 16 pixel
    // icon in a 32 pixel button, 32 would then be restored. It also keeps a call with false from
    // applying a resting size that was never saved.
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
