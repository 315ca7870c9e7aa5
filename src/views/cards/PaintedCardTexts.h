#pragma once

#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QVariantList>

class QPainter;

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The texts of a card painted by one child of its view, in place of a label
// each: a board shows many cards, and every widget costs its paint. Each
// field is laid out at 100 % like a label (a frame, a designed font, an
// alignment, wrapping), zoomed as the resizer zooms a label, and drawn as a
// label draws its plain text; a filled field (a caption) paints its
// background from a palette of its own first, and the underline the card's
// view draws under a filled label (the box around one that wraps).
//
// The widget covers the card's view and is a label itself, so that the
// resizer zooms its frame with the card and the theme gives it the colours
// of the card's labels. Presses off a field that takes them are handed on
// to the card; a field's tool tip shows over it, the card's elsewhere.
class PaintedCardTexts final : public QLabel
{
    Q_OBJECT
    // For the window checks: what each shown field paints, as maps of
    // "name", "text", "room" (QRect in this widget), "font" and "flags".
    Q_PROPERTY(QVariantList paintedTexts READ paintedTexts)

public:
    explicit PaintedCardTexts(QWidget *cardView);

    // A field named like the label it stands for; answers its index.
    int addField(const QString &name, const QFont &designedFont, Qt::Alignment alignment,
                 bool wraps);

    // The field's frame at 100 %, in the card's view.
    void setFrame(int field, const QRectF &designed);
    void setText(int field, const QString &text);
    QString text(int field) const { return m_fields[std::size_t(field)].text; }
    void setToolTip(int field, const QString &toolTip);
    QString toolTip(int field) const { return m_fields[std::size_t(field)].toolTip; }
    void setWordWrap(int field, bool wraps);
    bool wordWrap(int field) const { return m_fields[std::size_t(field)].wraps; }
    // On, a one-line field whose text is wider than it paints it in a
    // smaller face, down to three quarters of its own, before cutting it.
    void setFitsWidth(int field, bool fits);
    // The font the field's text is painted in now.
    QFont paintedFont(int field) const;
    void setShown(int field, bool shown);
    bool isShown(int field) const { return m_fields[std::size_t(field)].shown; }
    // The text while the field is shown, else "": what a writer reads there.
    QString shownText(int field) const { return isShown(field) ? text(field) : QString(); }
    // Off, the field paints its text in the disabled colours.
    void setFieldEnabled(int field, bool enabled);
    bool isFieldEnabled(int field) const { return m_fields[std::size_t(field)].enabled; }
    // A filled field: its background and text take this palette's colours.
    void setFill(int field, const QPalette &palette);
    QPalette fill(int field) const { return m_fields[std::size_t(field)].fill.value_or(palette()); }
    // A press on the field calls pressed and goes no further.
    void setPressHandler(int field, std::function<void()> pressed);
    const QString &name(int field) const { return m_fields[std::size_t(field)].name; }
    int fieldCount() const { return int(m_fields.size()); }

    // The fields' frames and fonts for a zoom of the card laid out at
    // designedSize, as the resizer places labels.
    void zoom(const QSizeF &designedSize, float zoom);
    // Where the field is drawn now, in this widget (at (0, 0) of the card):
    // its zoomed frame, wider by what the card gained in width since.
    QRect fieldRect(int field) const;
    // The same in the card's view, which holds this widget.
    QRect fieldRectInCard(int field) const { return fieldRect(field).translated(pos()); }
    QFont fieldFont(int field) const { return m_fields[std::size_t(field)].zoomedFont; }
    // The shown field under point; -1 for none.
    int fieldAt(const QPoint &point) const;
    // The flags the field's text is drawn with.
    int drawFlags(int field) const;
    // The text as the field draws it: whole where it fits its rect, else cut
    // at the last line that fits and ended with an ellipsis. It is shaped
    // once for its rect, as it is measured, and painted as shaped.
    QString paintedText(int field) const;

    QVariantList paintedTexts() const;

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void underline(QPainter &painter, const QRect &field) const;
    void box(QPainter &painter, const QRect &field) const;
    // The field's rect with what a filled field paints around it.
    QRect paintedRect(int field) const;
    // The font a painter on this widget draws the field's text with.
    QFont paintFont(int field) const;
    // Cuts the field's text for a rect of size: paintedText's work, kept
    // for every field of that text, font and rect; cutAnew does it, in font.
    void cut(int field, const QSize &size) const;
    void cutAnew(int field, const QSize &size, const QFont &font) const;

    // A painted text laid out in its field's rect as QPainter::drawText lays
    // it out there (see PaintedCardTexts.cpp).
    struct ShapedText;

    struct Field {
        QString name;
        QFont designedFont;
        QFont zoomedFont;
        Qt::Alignment alignment;
        bool wraps = false;
        bool fitsWidth = false;
        bool shown = true;
        bool enabled = true;
        QRectF designed;
        QRect zoomed;
        QString text;
        QString toolTip;
        std::optional<QPalette> fill;
        std::function<void()> pressed;
        // paintedText for the rect size it was cut for; none until asked.
        mutable std::optional<QSize> paintedFor;
        mutable QString painted;
        // The painted text shaped for that rect; none for a text drawn by
        // the style (see cut).
        mutable std::shared_ptr<const ShapedText> shaped;
        // The smaller face the text is painted in (setFitsWidth); none for its own.
        mutable std::optional<QFont> fitted;
    };

    template <class Value>
    void change(int field, Value Field::*property, const Value &value);

    std::vector<Field> m_fields;
    int m_zoomedWidth = 0;              // this widget's width at the last zoom
};
