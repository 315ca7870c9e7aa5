#pragma once

class QWidget;

// The look that the shell's own views share.
namespace ShellStyle {

// Black text on white, as the alert, progress and start page views are drawn.
void setWhiteBackground(QWidget *view);

} // namespace ShellStyle
