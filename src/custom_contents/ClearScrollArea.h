#pragma once

class QScrollArea;
class QWidget;

// A vertical scroll area around `content` that draws no background of its
// own, so the page or sheet behind it shows through.
QScrollArea *clearScrollArea(QWidget *content, QWidget *parent = nullptr);
