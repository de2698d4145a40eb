#pragma once

#include "custom_contents/ContentServices.h"

#include <QWidget>

class FramedList;

// "Always Hidden Apps": the applications the dock never shows, each with a
// button that shows it again.
class HiddenAppsSection : public QWidget {
    Q_OBJECT
public:
    explicit HiddenAppsSection(const ContentServices &services, QWidget *parent = nullptr);

    FramedList *list() const { return m_list; }

private:
    void rebuild();

    ContentServices m_services;
    FramedList *m_list;
};
