/*
 * Declares the first run's prompts and what they hold between calls, which is the progress view
 * and its window alone.
 */
#pragma once

#include "app/MasterFileSetup.h"

#include "platform/DeleteLater.h"

#include <QPointer>

#include <memory>

class ProgressViewController;
class ProgressWindowController;

// The first run's alerts and progress window, as the user sees them.
class SetupAlerts final : public MasterSetupPrompts
{
public:
    SetupAlerts();
    ~SetupAlerts() override;
    void showSetUpAlert(std::function<void()> done) override;
    void showOpenFailure(const QString &path, const QString &reason,
                         std::function<void(bool chooseAnother)> answered) override;
    void showProgress() override;
    void closeProgress() override;

private:
    // Does not own the view: it turns null if the view is deleted elsewhere, so test it before
    // use.
    QPointer<ProgressViewController> m_progress;
    std::unique_ptr<ProgressWindowController, DeleteLater> m_progressWindow;
};
