#include "CustomTextView.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace {

// What a zoom records in a character format it rescaled: the size at zoom 1.0
// and the size it gave.
constexpr int kUnzoomedPointSize = QTextFormat::UserProperty + 0x5a1;
constexpr int kZoomedPointSize = QTextFormat::UserProperty + 0x5a2;

// The size at zoom 1.0 of a size shown at zoom: the recorded one while the size
// is still the one the zoom gave, else the shown size less the zoom.
double unzoomedSize(double shown, double recordedUnzoomed, double recordedZoomed, float zoom)
{
    if (recordedUnzoomed > 0 && shown == recordedZoomed)
        return recordedUnzoomed;
    return shown / double(zoom);
}

// The properties that rescale a format shown at zoom from to zoom to; none for
// a format that sets no point size.
std::optional<QTextCharFormat> rescaled(const QTextCharFormat &format, float from, float to)
{
    if (!format.hasProperty(QTextFormat::FontPointSize) || !(format.fontPointSize() > 0))
        return std::nullopt;
    const double unzoomed =
        unzoomedSize(format.fontPointSize(), format.doubleProperty(kUnzoomedPointSize),
                     format.doubleProperty(kZoomedPointSize), from);
    QTextCharFormat change;
    change.setFontPointSize(unzoomed * double(to));
    change.setProperty(kUnzoomedPointSize, unzoomed);
    change.setProperty(kZoomedPointSize, change.fontPointSize());
    return change;
}

} // namespace

CustomTextView::CustomTextView(QWidget *parent)
    : QTextEdit(parent)
{
    setLineWrapMode(QTextEdit::WidgetWidth);
}

void CustomTextView::zoomTo(float factor)
{
    const float from = m_zoom.zoomFactor();
    const std::optional<float> z = m_zoom.zoomTo(factor);
    if (!z)
        return;
    rescaleText(from, *z);
    alternativeScrollToCursor();
    viewport()->update();
}

void CustomTextView::rescaleText(float from, float to)
{
    const QSignalBlocker quiet(this);
    QTextDocument *text = document();
    const bool modified = text->isModified();

    QFont font = text->defaultFont();
    if (font.pointSizeF() > 0) {
        m_unzoomedDefaultSize =
            unzoomedSize(font.pointSizeF(), m_unzoomedDefaultSize, m_zoomedDefaultSize, from);
        font.setPointSizeF(m_unzoomedDefaultSize * double(to));
        m_zoomedDefaultSize = font.pointSizeF();
        text->setDefaultFont(font);
    }

    // Gathered first: a format change can merge fragments under an iterator.
    struct Change {
        int start;
        int end;                        // -1: the block's own character format
        QTextCharFormat format;
    };
    std::vector<Change> changes;
    for (QTextBlock block = text->begin(); block.isValid(); block = block.next()) {
        if (const auto change = rescaled(block.charFormat(), from, to))
            changes.push_back({block.position(), -1, *change});
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (const auto change = rescaled(fragment.charFormat(), from, to))
                changes.push_back({fragment.position(),
                                   fragment.position() + fragment.length(), *change});
        }
    }
    if (!changes.empty()) {
        const bool undoable = text->isUndoRedoEnabled();
        text->setUndoRedoEnabled(false);
        QTextCursor cursor(text);
        cursor.beginEditBlock();
        for (const Change &change : changes) {
            cursor.setPosition(change.start);
            if (change.end < 0) {
                cursor.mergeBlockCharFormat(change.format);
                continue;
            }
            cursor.setPosition(change.end, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(change.format);
        }
        cursor.endEditBlock();
        text->setUndoRedoEnabled(undoable);
    }
    // A format set for typing at the cursor is no text yet: it follows too. With
    // a selection the selected text's own formats decide, rescaled above.
    if (!textCursor().hasSelection()) {
        if (const auto change = rescaled(currentCharFormat(), from, to))
            mergeCurrentCharFormat(*change);
    }
    text->setModified(modified);
}

qreal CustomTextView::unzoomedPointSize(const QTextCharFormat &format) const
{
    const float zoom = m_zoom.zoomFactor();
    if (format.hasProperty(QTextFormat::FontPointSize))
        return unzoomedSize(format.fontPointSize(), format.doubleProperty(kUnzoomedPointSize),
                            format.doubleProperty(kZoomedPointSize), zoom);
    return unzoomedSize(document()->defaultFont().pointSizeF(), m_unzoomedDefaultSize,
                        m_zoomedDefaultSize, zoom);
}

void CustomTextView::alternativeScrollToCursor()
{
    ensureCursorVisible();
}

void CustomTextView::cut()
{
    if (m_customDelegate && m_customDelegate->customTextViewAnythingToCut(this))
        m_customDelegate->customTextViewWantsToCut(this);
    QTextEdit::cut();
}

void CustomTextView::copy()
{
    if (m_customDelegate && m_customDelegate->customTextViewAnythingToCopy(this))
        m_customDelegate->customTextViewWantsToCopy(this);
    QTextEdit::copy();
}

void CustomTextView::paste()
{
    // Comes back through insertFromMimeData(), as drops of text do; only a
    // paste is offered to the owner.
    m_pastingThroughOwner = true;
    QTextEdit::paste();
    m_pastingThroughOwner = false;
}

void CustomTextView::insertFromMimeData(const QMimeData *source)
{
    if (m_pastingThroughOwner && m_customDelegate
        && m_customDelegate->customTextViewAnythingToPaste(this)) {
        m_customDelegate->customTextViewWantsToPaste(this);
        return;
    }
    QTextEdit::insertFromMimeData(source);
}

void CustomTextView::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Cut)) {
        cut();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        paste();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void CustomTextView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu(event->pos());
    // The standard menu's cut, copy and paste would bypass the owner.
    for (QAction *action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-cut")) {
            action->disconnect();
            connect(action, &QAction::triggered, this, &CustomTextView::cut);
        } else if (action->objectName() == QLatin1String("edit-copy")) {
            action->disconnect();
            connect(action, &QAction::triggered, this, &CustomTextView::copy);
        } else if (action->objectName() == QLatin1String("edit-paste")) {
            action->disconnect();
            connect(action, &QAction::triggered, this, &CustomTextView::paste);
        }
    }
    // The menu is the view's child and goes when it closes; no nested loop.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
