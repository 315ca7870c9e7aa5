#pragma once

#include "controls/ShownAlert.h"
#include "viewmodels/editors/EditorTypeList.h"

#include <functional>

class AlertViewController;
class QObject;
class QWidget;

// The one alert an editor shows at a time, in a popover beside a control;
// see ShownAlert for its life and answer.
class AnchoredAlert
{
public:
    void show(QWidget *anchor, AlertViewController *alert, QObject *receiver = nullptr,
              std::function<void(int button)> answered = {});
    void dismiss() { m_shown.dismiss(); }
    AlertViewController *current() const { return m_shown.current(); }

private:
    ShownAlert m_shown;
};

// The alert of a new-type question, with the buttons Yes (1) and No (2).
AlertViewController *newTypeAlert(const NewTypeQuestion &question, QWidget *parent);
