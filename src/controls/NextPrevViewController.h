#pragma once

#include "CustomView.h"

#include <QColor>
#include <QPointer>
#include <QString>

class MasterData;
class NextPrevViewController;
class QPushButton;

class NextPrevViewDelegate
{
public:
    virtual ~NextPrevViewDelegate() = default;
    virtual void nextPrevViewWantsToSelectObjectFor(NextPrevViewController *control,
                                                    int usage) = 0;
};

// The button beside a full view's object that steps to the previous (usage 1,
// "<") or the next (usage 2, ">") object of the list being browsed. It only
// reports the click; its owner enables it at the ends of the list and re-applies
// the theme through setEnabled(). Colours come from the current theme by the
// full view's type: 1 beats, 2 characters, 3 locations, 4 things,
// 5 relationships, 6 set-ups, 7 pay-offs, 8 and 9 scenes.
class NextPrevViewController
{
public:
    enum Usage { Previous = 1, Next = 2 };

    // masterData may be null; the control then shows no theme colours.
    NextPrevViewController(int usage, int viewType, MasterData *masterData);
    ~NextPrevViewController();

    // The view, a rounded custom view holding the button; the owner places it
    // and takes it over.
    CustomView *view() const { return m_view.data(); }
    QPushButton *button() const { return m_cmdNextPrev; }
    NextPrevViewDelegate *delegate = nullptr;

    int usage() const { return m_usage; }
    int viewType() const { return m_viewType; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    void themeChanged();
    void nextPrevClicked();
    void cleanHouse();

    // The theme keys of the enabled and the disabled background of a view type;
    // empty for other types.
    static QString enabledColorKey(int viewType);
    static QString disabledColorKey(int viewType);
    // The theme colour kind of a view type; 0 for other types.
    static int themeKind(int viewType);

private:
    QColor themeColor(const QString &key) const;

    int m_usage;
    int m_viewType;
    MasterData *m_masterData;
    bool m_enabled = false;
    QPointer<CustomView> m_view;
    QPushButton *m_cmdNextPrev;
};
