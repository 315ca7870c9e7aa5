#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "views/common/CardRowWidget.h"

#include <QPoint>

#include <functional>
#include <optional>

class PaintedCardTexts;
class QFont;
class QLabel;
class QRect;
class QWidget;

// In-place editing of one text of a card: a click on the label opens an
// editor over it with the label's font and text (a caption left in the
// field starts it empty); a press that moves on drags the card instead (a
// list row takes the drag). Tab ends the editor and opens the next text's.
// A text left as it was opened hands nothing on, so a click changes
// nothing. The editor ends when it loses the focus or, for a
// one-line text, with Return, and hands its text to the card. Escape ends it
// without handing anything on. A card lays its texts out as labels, or
// paints them (PaintedCardTexts), so that a board of many cards makes no
// editors until one is used.
class CardTextEditing final : public QObject
{
    Q_OBJECT

public:
    struct Options {
        bool multiLine = false;
        bool upperCase = false;         // the text is upper-cased as it is typed
        QString caption;                // a text that starts the editor empty
    };
    using Commit = std::function<void(const QString &text)>;

    CardTextEditing(QLabel *label, Options options, Commit commit);
    // The same for a painted field: a click on it opens the editor over its rect.
    CardTextEditing(PaintedCardTexts *texts, int field, Options options, Commit commit);

    // Off, the label takes no press and shows itself disabled.
    void setEnabled(bool enabled);
    // The editor Tab opens after this one.
    void setNext(CardTextEditing *next) { m_next = next; }
    // A text the label shows in place of an empty one (starts the editor empty).
    void setCaption(const QString &caption) { m_options.caption = caption; }
    // The open editor; nullptr while none is.
    QWidget *editor() const { return m_editor; }
    void open();
    // Ends the open editor, handing its text on.
    void finish();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString editorText() const;
    void close(bool commit);
    // The shown text, the widget that takes the clicks, and the text's place
    // and font in that widget's parent: the label's or the painted field's.
    QString shownText() const;
    QWidget *clicked() const;
    bool pressIsOnText(const QPoint &inClicked) const;
    QRect textGeometry() const;
    QFont textFont() const;
    QString textName() const;
    void showText(bool shown);

    QLabel *m_label = nullptr;
    PaintedCardTexts *m_texts = nullptr;
    int m_field = -1;
    Options m_options;
    Commit m_commit;
    bool m_enabled = true;
    bool m_closing = false;
    QPointer<QWidget> m_editor;
    QString m_openedText;
    QPointer<CardTextEditing> m_next;
    std::optional<QPoint> m_pressedAt;  // global, while a press on the label may be a click
};

// Every in-place editor over the card's view on, or off (a read-only file).
void setCardTextEditingEnabled(QWidget *cardView, bool enabled);
