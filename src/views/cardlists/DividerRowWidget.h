#pragma once

#include "controls/CustomView.h"
#include "views/common/CardRowWidget.h"

class QLabel;
class QPushButton;

// The heading row of a group of cards: the title of what it heads, for the
// type kinds a dot in the type's colour, and an add button where the row
// allows adding. Its form comes from DividerForm; it lays itself out from
// its designed height times the zoom, so it scales once, never twice.
class DividerRowWidget final : public CustomView, public CardRowWidget
{
    Q_OBJECT

public:
    explicit DividerRowWidget(QWidget *parent = nullptr);

    QWidget *widget() override { return this; }
    void configure(const CardListRow &row, const CardRowContext &context) override;
    void clear() override;

    // The whole title (the label may show it cut short).
    QString titleText() const;
    bool addButtonShown() const;
    int themeKind() const { return m_themeKind; }
    // The title's point size as fitted to the row's width.
    qreal titlePointSize() const;

    // The add button was pressed.
    Q_SIGNAL void addClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutControls();
    void applyTheme();

    QLabel *m_dot = nullptr;               // made when a row first shows a dot
    QLabel *m_title;
    QString m_fullTitle;                   // the label shows it elided where it must
    QPushButton *m_add;
    QColor m_dotColor;
    qreal m_zoom = 1.0;
    qreal m_titleGrowth = 0;
    bool m_twoLines = false;
    bool m_typeKind = false;               // the title starts right of a dot
    int m_themeKind = 0;
    int m_themeObserver = -1;
    int m_laidOutWidth = -1;               // the width the controls were last placed for
};
