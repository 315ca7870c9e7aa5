#pragma once

#include "app/MasterFileSetup.h"

#include <QPointer>

class ProgressViewController;
class ProgressWindowController;

// The first run's alerts and progress window, as the user sees them.
class SetupAlerts final : public MasterSetupPrompts
{
public:
    ~SetupAlerts() override;
    void showSetUpAlert(std::function<void()> done) override;
    void showOpenFailure(const QString &path, const QString &reason,
                         std::function<void(bool chooseAnother)> answered) override;
    void showProgress() override;
    void closeProgress() override;

private:
    QPointer<ProgressViewController> m_progress;
    QPointer<ProgressWindowController> m_progressWindow;
};
