#pragma once

#include "app/OpenProjectOptionsViewController.h"
#include "controls/CustomView.h"

#include <QPointer>

class ProjectWindowOpener;
class ViewController;

// The start page of a project window that shows no project: the coloured
// strip along its top and the scrolling project options under it.
class StartPage final
{
public:
    StartPage(ViewController &content, ProjectWindowOpener &opener);

    // Puts the page on the window's content (once; nothing without master data).
    void show();
    // Takes the page off the window.
    void remove();
    // The project options while the page is shown; nullptr otherwise.
    OpenProjectOptionsViewController *options() const { return m_options; }

private:
    ViewController &m_content;
    ProjectWindowOpener &m_opener;
    QPointer<OpenProjectOptionsViewController> m_options;
    QPointer<QWidget> m_area;
    QPointer<CustomView> m_banner;
};
