#pragma once

#include "app/MasterFileSetup.h"

// Asks for the master data file's folder in a file dialog (window-modal to
// nothing: it runs before any window of the application exists).
class DialogFolderChooser final : public FolderChooser
{
public:
    void chooseFolder(const QString &startFolder,
                      std::function<void(const QString &folder)> chosen) override;
};
