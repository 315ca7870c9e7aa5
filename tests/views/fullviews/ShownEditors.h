#pragma once

#include "views/notes/PopoverEditor.h"

#include <QApplication>

#include <vector>

// The popup editors shown in any window, as the writer sees them.
inline std::vector<PopoverEditor *> shownEditors()
{
    std::vector<PopoverEditor *> shown;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        for (PopoverEditor *editor : window->findChildren<PopoverEditor *>()) {
            if (editor->isVisible())
                shown.push_back(editor);
        }
    }
    return shown;
}
