#pragma once

#include "viewmodels/cardlists/PreferenceListModel.h"

#include <QFrame>
#include <QPoint>

class QLabel;
class QPushButton;

// One row of a pick list: the item's title and the colour wells its list
// type shows. A well opens a colour dialog; a picked colour goes to the list
// as colour text. Presses, drags and double clicks are told to the list.
class PreferenceItemRow final : public QFrame
{
    Q_OBJECT

public:
    PreferenceItemRow(PreferenceListTypes::Wells wells, QWidget *parent);

    void display(const QString &uuid, const QString &title, const QString &mainColor,
              const QString &textColor);
    QString uuid() const { return m_uuid; }
    QString titleText() const;
    QPushButton *well(PreferenceListModel::Well well) const;

    // What the colour dialog does when a colour is chosen.
    void pickColor(PreferenceListModel::Well well, const QColor &color);

    Q_SIGNAL void colorPicked(const QString &uuid, PreferenceListModel::Well well,
                              const QString &colorText);
    Q_SIGNAL void dragStarted(PreferenceItemRow *row);
    Q_SIGNAL void doubleClicked(PreferenceItemRow *row);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void openColorDialog(PreferenceListModel::Well well);

    QString m_uuid;
    QLabel *m_title;
    QPushButton *m_main = nullptr;
    QPushButton *m_text = nullptr;
    QPoint m_pressPos;
    bool m_pressed = false;
};
