/*
 * Sets up the container with nothing beyond the base view's construction.
 */
#include "ViewWithLineAtBottom.h"

ViewWithLineAtBottom::ViewWithLineAtBottom(QWidget *parent)
    : BaseView(parent)
{
}
