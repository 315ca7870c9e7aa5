#pragma once

#include "views/cards/CardViewController.h"
#include "views/cards/PaintedCardTexts.h"

#include <QLabel>
#include <QRect>
#include <QString>

#include <initializer_list>
#include <type_traits>

// A board card whose texts are painted in one child (PaintedCardTexts), as a
// board shows many cards: the scene card and the sequence card. It keeps the
// painted texts, answers for each of the card's fields (an enum of its own,
// whose values are the painted fields' indexes) and zooms the texts with the
// card: on a canvas at the board's zoom, in a list at the list's.
class PaintedCardViewController : public CardViewController
{
    Q_OBJECT

public:
    void setShowingInListView(bool inList) { m_inList = inList; }
    PaintedCardTexts *texts() const { return m_texts; }

    // A shown field's text ("" while it is hidden or being edited), its rect
    // in the card's view, its tool tip, and whether it takes clicks.
    template <class Field>
        requires std::is_enum_v<Field>
    QString fieldText(Field which) const { return m_texts->shownText(field(which)); }
    template <class Field>
        requires std::is_enum_v<Field>
    QRect fieldRect(Field which) const { return m_texts->fieldRectInCard(field(which)); }
    template <class Field>
        requires std::is_enum_v<Field>
    QString fieldToolTip(Field which) const { return m_texts->toolTip(field(which)); }
    template <class Field>
        requires std::is_enum_v<Field>
    bool fieldEnabled(Field which) const { return m_texts->isFieldEnabled(field(which)); }

protected:
    PaintedCardViewController(QWidget *parent, const QSizeF &designedSize);

    template <class Field>
        requires std::is_enum_v<Field>
    static int field(Field which) { return int(which); }
    bool showingInListView() const { return m_inList; }
    // The card's buttons on its title bar (edit, advice) in a text colour
    // that reads on the bar: the bar's own text colour where it stands out,
    // else black or white.
    static void colourTitleBarButtons(const QLabel *titleBar, std::initializer_list<QWidget *> buttons);

    void zoomed() override;
    float zoomFactor() const override;
    WidthRule widthRule() const override { return m_inList ? WidthRule::KeepZoomedHeight
                                                           : WidthRule::KeepZoomedSize; }

    PaintedCardTexts *m_texts;

private:
    bool m_inList = false;
};
