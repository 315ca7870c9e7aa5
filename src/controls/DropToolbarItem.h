#pragma once

#include "DropTarget.h"

#include <QToolButton>

#include <memory>

class DropToolbarItem;

// The owner of a DropToolbarItem receives the object strings dropped on it.
class DropToolbarItemDelegate
{
public:
    virtual ~DropToolbarItemDelegate() = default;
    virtual void dropToolbarItemReceivedDroppedString(DropToolbarItem *button,
                                                      const QString &string) = 0;
};

// The toolbar button that takes dragged objects (the trash): it judges object
// strings by their kind itself and hands accepted ones to its owner, which
// confirms and deletes. Refuses every drag until shouldAllowDrop is set.
class DropToolbarItem : public QToolButton
{
    Q_OBJECT

public:
    explicit DropToolbarItem(QWidget *parent = nullptr);

    DropToolbarItemDelegate *delegate() const { return m_delegate; }
    void setDelegate(DropToolbarItemDelegate *delegate) { m_delegate = delegate; }
    bool shouldAllowDrop() const { return m_shouldAllowDrop; }
    void setShouldAllowDrop(bool allow) { m_shouldAllowDrop = allow; }
    // Whether the icon is scaled up to fill the button, as while a drag hovers.
    bool imageScaledToFill() const { return m_imageScaledToFill; }
    void setImageScaledToFill(bool fill);

    // The operation for an object string, by the kind before its first ":"
    // (exact case): move for records that can be deleted here, link for
    // attachments and notes, none otherwise.
    static int validDroppedItem(const QString &string);

    // Qt marks a widget under the mouse when a drag enters it and unmarks it
    // when the drag leaves, but not when it is dropped: a toolbar button would
    // stay framed as hovered until the mouse next entered and left it. Ends
    // that mark on a drop.
    static void endDragFrame(QWidget *widget);

private:

    DropToolbarItemDelegate *m_delegate = nullptr;
    bool m_shouldAllowDrop = false;
    bool m_imageScaledToFill = false;
    QSize m_restingIconSize;
    std::unique_ptr<DropReceiver> m_dropReceiver;
    DropTarget *m_dropTarget;
};
