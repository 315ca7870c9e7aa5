#pragma once

#include "views/common/CardRowWidget.h"

#include <QFrame>

class QLabel;

// The plain card of a card list: the row's title on a framed card. It stands
// for the real cards wherever a list is shown without them, and keeps the
// list working and testable on its own.
//
// The card paints its title itself, where a label in a box layout would show
// it (the frame's contents less the layout's margins, left and centred
// vertically, as a label aligns plain text), so that a card costs no child
// widget, no layout and no posted layout request. A title that may be rich
// text is shown by such a label, made for the first one and kept.
class PlainCardRow final : public QFrame, public CardRowWidget
{
    Q_OBJECT

public:
    explicit PlainCardRow(QWidget *parent = nullptr);

    QWidget *widget() override { return this; }
    void configure(const CardListRow &row, const CardRowContext &context) override;
    void clear() override;
    void setSelected(bool selected) override;

    QString titleText() const;
    // The record the card shows, none once cleared.
    const BaseDatabaseObject *record() const { return m_record.get(); }
    // Shows the title, as configure does with the row's.
    void setTitle(const QString &title);

    static constexpr qreal kDesignedHeight = 60.0;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Where the layout would place the title's label.
    QRect titleRect() const;

    QString m_text;
    QLabel *m_title = nullptr;              // made for the first rich-text title
    std::shared_ptr<BaseDatabaseObject> m_record;
};

// The factory of the plain cards and the divider rows.
class PlainCardFactory final : public CardRowFactory
{
public:
    CardRowWidget *createRow(CardRowKind kind, QWidget *parent) override;
    qreal rowHeight(CardRowKind kind, int variant, qreal width, qreal zoom) const override;
};
