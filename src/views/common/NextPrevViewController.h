#pragma once

#include <QObject>

class CustomView;
class MasterData;
class QPushButton;
class QWidget;

// The button beside a full view's object that steps to the previous (usage 1,
// "<") or the next (usage 2, ">") object of the list being browsed. It only
// reports the click; its owner enables it at the ends of the list and re-applies
// the theme through setEnabled(). Colours come from the current theme by the
// full view's type (NextPrevTheme).
//
// The controller lives as long as its view: the view is made as a child of
// the parent given, which places it, and the controller is the view's child.
class NextPrevViewController final : public QObject
{
    Q_OBJECT

public:
    enum Usage { Previous = 1, Next = 2 };

    // masterData may be null; the control then shows no theme colours.
    NextPrevViewController(int usage, int viewType, MasterData *masterData, QWidget *parent);

    // The view, a rounded custom view holding the button.
    CustomView *view() const { return m_view; }
    QPushButton *button() const { return m_cmdNextPrev; }

    int usage() const { return m_usage; }
    int viewType() const { return m_viewType; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    void themeChanged();
    void nextPrevClicked();

signals:
    void wantsToSelectObjectFor(int usage);

private:
    int m_usage;
    int m_viewType;
    MasterData *m_masterData;
    bool m_enabled = false;
    CustomView *m_view;
    QPushButton *m_cmdNextPrev;
};
