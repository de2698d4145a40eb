#pragma once

class QScrollArea;
class QWidget;

// A vertical scroll area around `content` that draws no background of its
// own, so the page or sheet behind it shows through, and leaves the content
// room for the focus rings of the controls at its edges.
QScrollArea *clearScrollArea(QWidget *content, QWidget *parent = nullptr);
