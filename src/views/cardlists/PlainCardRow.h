#pragma once

#include "views/cardlists/CardRowWidget.h"

#include <QFrame>

class QLabel;

// The plain card of a card list: the row's title on a framed card. It stands
// for the real cards wherever a list is shown without them, and keeps the
// list working and testable on its own.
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

    static constexpr qreal kDesignedHeight = 60.0;

private:
    QLabel *m_title;
    std::shared_ptr<BaseDatabaseObject> m_record;
};

// The factory of the plain cards and the divider rows.
class PlainCardFactory final : public CardRowFactory
{
public:
    CardRowWidget *createRow(CardRowKind kind, QWidget *parent) override;
    qreal rowHeight(CardRowKind kind, int variant, qreal width, qreal zoom) const override;
};
