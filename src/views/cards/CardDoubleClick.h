#pragma once

#include <QWidget>

#include <functional>

// Runs handler on each left double click on view (or a child that passes it
// on); the filter is the view's child and goes with it.
void onDoubleClick(QWidget *view, std::function<void()> handler);
