#pragma once

#include <QMainWindow>

class MasterData;
class MenuRegistry;
class OpenProjectOptionsViewController;

// The empty window that shows the start page, with the shared menu bar. Its
// owner deletes it; closing it hides it.
class StartPageWindow final : public QMainWindow
{
    Q_OBJECT

public:
    StartPageWindow(MasterData &store, const MenuRegistry &menus, QWidget *parent = nullptr);
    OpenProjectOptionsViewController *startPage() const { return m_startPage; }

private:
    OpenProjectOptionsViewController *m_startPage = nullptr;
};
