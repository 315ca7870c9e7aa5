/*
 * Translates the calls of the drop machinery into calls on a view's delegate through member
 * pointers. The delegate is fetched from the view at each call, so a changed or removed delegate
 * takes effect at once. Questions come first (allowed, which types, is this item valid), then
 * hover notices, then one received() call per delivered item.
 */
#pragma once

#include "DropTarget.h"

// A DropReceiver that forwards to a delegate whose drop operations are optional
// and named after its view (customView..., customImageView...): the
// operations are given as a table of member pointers. A missing delegate
// allows no drops.
template <class View, class Delegate>
class DelegateDropReceiver final : public DropReceiver
{
public:
    // All pointers must be set, because they are called without a null test. The signatures fix
    // the contract: validators get the item and whether the drag is just entering, receivers get
    // the item and the drop point.
    struct Operations {
        bool (Delegate::*shouldAllowDrop)(View *);
        std::optional<unsigned> (Delegate::*registerTypes)(View *);
        std::optional<int> (Delegate::*stringIsValid)(View *, const QString &, bool);
        std::optional<int> (Delegate::*textStringIsValid)(View *, const QString &, bool);
        std::optional<int> (Delegate::*fileIsValid)(View *, const QString &, bool);
        std::optional<int> (Delegate::*imageIsValid)(View *, bool);
        void (Delegate::*receivedString)(View *, const QString &, QPointF);
        void (Delegate::*receivedTextString)(View *, const QString &, QPointF);
        void (Delegate::*receivedFile)(View *, const QString &, QPointF);
        void (Delegate::*receivedImage)(View *, const QImage &, QPointF);
        void (Delegate::*draggingExited)(View *);
    };

    DelegateDropReceiver(View *view, const Operations &operations)
        : m_view(view)
        , m_ops(operations)
    {
    }

    bool allowsDrop() override
    {
        return delegate() && (delegate()->*m_ops.shouldAllowDrop)(m_view);
    }
    unsigned draggedTypes() override
    {
        // Both a missing delegate and an unanswered question become 0, which names no types.
        return delegate() ? (delegate()->*m_ops.registerTypes)(m_view).value_or(0) : 0;
    }
    std::optional<int> objectString(const QString &s, bool entering) override
    {
        return ask(m_ops.stringIsValid, s, entering);
    }
    std::optional<int> textString(const QString &s, bool entering) override
    {
        return ask(m_ops.textStringIsValid, s, entering);
    }
    std::optional<int> file(const QString &path, bool entering) override
    {
        return ask(m_ops.fileIsValid, path, entering);
    }
    std::optional<int> image(bool entering) override
    {
        // Has its own null test because the image question carries no string and so does not fit
        // ask().
        if (!delegate())
            return std::nullopt;
        return (delegate()->*m_ops.imageIsValid)(m_view, entering);
    }
    // Views whose look changes while a drag hovers say so with
    // dropHoverStarted() and dropHoverEnded().
    void dragStarted() override
    {
        // Decided at compile time: for a view class without this method the body is empty, so such
        // views need no stub.
        if constexpr (requires(View *v) { v->dropHoverStarted(); })
            m_view->dropHoverStarted();
    }
    void dropStarted() override
    {
        if constexpr (requires(View *v) { v->dropHoverEnded(); })
            m_view->dropHoverEnded();
    }
    void dragExited() override
    {
        // Ends the hover look first, and does so even without a delegate, so a view cannot stay
        // highlighted after its owner is gone.
        dropStarted();
        if (delegate())
            (delegate()->*m_ops.draggingExited)(m_view);
    }
    void received(const DropDecision::Delivery &item, const QImage &image) override
    {
        using Kind = DropDecision::Delivery::Kind;
        // The delegate may have been removed since the drag was accepted; the item is then dropped
        // silently.
        if (!delegate())
            return;
        switch (item.kind) {
        case Kind::File:
            (delegate()->*m_ops.receivedFile)(m_view, item.value, item.point);
            return;
        // The pixels come in the separate image argument; the other kinds carry their path or text
        // in item.value.
        case Kind::Image:
            (delegate()->*m_ops.receivedImage)(m_view, image, item.point);
            return;
        case Kind::ObjectString:
            (delegate()->*m_ops.receivedString)(m_view, item.value, item.point);
            return;
        case Kind::TextString:
            (delegate()->*m_ops.receivedTextString)(m_view, item.value, item.point);
            return;
        }
    }

private:
    Delegate *delegate() const { return m_view->delegate(); }

    using Validation = std::optional<int> (Delegate::*)(View *, const QString &, bool);
    // The shared path of the three string validators. An empty result means there was no delegate
    // or it gave no answer, which stays distinct from an answer of 0.
    std::optional<int> ask(Validation operation, const QString &item, bool entering)
    {
        if (!delegate())
            return std::nullopt;
        return (delegate()->*operation)(m_view, item, entering);
    }

    View *m_view;
    // Held by value, so the table passed to the constructor need not outlive it.
    Operations m_ops;
};
