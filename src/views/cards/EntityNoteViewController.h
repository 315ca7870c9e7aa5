#pragma once

#include "views/cards/CardViewController.h"

#include <memory>

class BaseDatabaseObject;
class BoardLabel;
class QAbstractButton;
class QLabel;

// The label card of a board: the label's type as its title and the label's
// text, in the colours of its type (black on white without one). It serves
// the canvas and the board lists, bound to a board label after setBoard.
// Bound to a note, fact or tracking entry of an object (the full views'
// lists) it shows the text on its type's colours with an edit button that
// asks for the record's editor. Without a record it is a heading of the
// theme colour list (a divider).
class EntityNoteViewController final : public CardViewController
{
    Q_OBJECT

public:
    explicit EntityNoteViewController(QWidget *parent);
    ~EntityNoteViewController() override;

    void setShowingInListView(bool inList) { m_inList = inList; }
    void setBoardLabel(std::shared_ptr<BoardLabel> label);
    const std::shared_ptr<BoardLabel> &boardLabel() const { return m_label; }
    // On a canvas board: the section (or member story) and page under the
    // card's top left, stored in the label without saving it.
    void setPageNumber();

    // The divider role: a fixed row laid out for width at 125 %, whatever
    // the project's zoom, then its title in bold 17 points. A divider has no
    // type: it keeps the card's own black on white.
    void configureForThemeManagementInWidth(int width);
    void setDividerTitle(const QString &title);
    const QString &dividerTitle() const { return m_dividerTitle; }

    void themeChanged() override;
    QLabel *titleLabel() const { return m_lblTitle; }
    QLabel *textLabel() const { return m_lblText; }
    QAbstractButton *editButton() const { return m_cmdEdit; }
    // The card's colours as its type gives them.
    QColor fillColour() const { return m_fillColour; }
    QColor textColour() const { return m_textColour; }

protected:
    bool bindRow(const CardListRow &row) override;
    int layOutUnzoomed(int width) override;
    void unbind() override;
    WidthRule widthRule() const override { return m_inList ? WidthRule::KeepZoomedHeight
                                                           : WidthRule::KeepZoomedSize; }
    float zoomFactor() const override;
    void zoomed() override;

private:
    // Shows a note, fact or tracking entry; false for another record.
    bool setAnnotation(const std::shared_ptr<BaseDatabaseObject> &record);
    // A label's type: its title and colours.
    void showLabelType();
    // The colours of an annotation's type or topic.
    void readAnnotationColours();
    void edit();

    bool m_inList = false;
    bool m_isDivider = false;
    QString m_dividerTitle;
    QLabel *m_lblTitle;
    QLabel *m_lblText;
    std::shared_ptr<BoardLabel> m_label;
    std::shared_ptr<BaseDatabaseObject> m_annotation;  // a note, fact or tracking entry
    Target m_annotationTarget = Target::EntityTracking;
    QAbstractButton *m_cmdEdit;
    QColor m_fillColour = Qt::white;
    QColor m_textColour = Qt::black;
};
